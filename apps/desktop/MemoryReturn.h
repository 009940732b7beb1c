#pragma once
/// What the desktop game gives back once a scene load has settled, after a later frame that
/// compiled shaders and once a megabyte more lies freed (the driver's own shader variants): the
/// driver's shader compiler and the heap's freed pages (see wm::memory::FreedMemoryReturn for
/// when).

#include "platform/gl/ShaderProgram.h"
#include "platform/system/Memory.h"

namespace wendmoor::desktop {

class MemoryReturn {
public:
    /// A frame was drawn (`loading` while a scene load is pending); returns memory when due.
    void frameDrawn(bool loading) {
        const unsigned long compiles = wm::gl::ShaderProgram::compiles();
        const bool compiled = compiles != compiles_;
        compiles_ = compiles;
        if (!schedule_.frameDrawn(loading, compiled)) return;
        wm::gl::ShaderProgram::releaseCompiler();
        wm::memory::returnFreedMemory();
        schedule_.returned();
    }

private:
    wm::memory::FreedMemoryReturn schedule_;
    unsigned long compiles_ = wm::gl::ShaderProgram::compiles();
};

} // namespace wendmoor::desktop
