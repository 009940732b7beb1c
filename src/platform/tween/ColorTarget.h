#pragma once
/// ColorTarget: the one thing the tween service needs of a graphic (an image, a text, a group
/// alpha) to tween its colour.

#include "platform/math/Math.h"

namespace wm {

class Object;

/// A colour the tween service can read and write. Interface graphics implement it; a graphic
/// that is a component usually answers `colorOwner()` with itself. Colour tweens of a target
/// die silently with its owner and TweenService::kill(owner) finds them, so the owner must not
/// outlive the target.
class ColorTarget {
public:
    /// The colour as it is now (channels 0…1).
    virtual Color color() const = 0;
    /// Called by colour tweens every frame they run.
    virtual void setColor(const Color& color) = 0;
    /// The object whose life bounds this colour's tweens.
    virtual Object& colorOwner() = 0;

protected:
    ~ColorTarget() = default;
};

} // namespace wm
