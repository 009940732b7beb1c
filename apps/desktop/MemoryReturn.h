#pragma once
/// What the desktop game gives back once a scene load has settled: the driver's shader compiler
/// and the heap's freed pages (see wm::memory::FreedMemoryReturn for when).

#include "platform/gl/ShaderProgram.h"
#include "platform/system/Memory.h"

namespace wendmoor::desktop {

class MemoryReturn {
public:
    /// A frame was drawn (`loading` while a scene load is pending); returns memory when due.
    void frameDrawn(bool loading) {
        if (!schedule_.frameDrawn(loading)) return;
        wm::gl::ShaderProgram::releaseCompiler();
        wm::memory::returnFreedMemory();
    }

private:
    wm::memory::FreedMemoryReturn schedule_;
};

} // namespace wendmoor::desktop
