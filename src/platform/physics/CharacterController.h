#pragma once
/// CharacterController: an upright capsule moved by the game, with collision and sliding.

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace wm {

/// The capsule does not fall or get pushed: the caller moves it with move(), which sweeps it
/// through the world, stops it at solid colliders (bodies included) and slides it along them.
/// Carried by its parent it simply follows and shoves dynamic bodies out of the way. It enters
/// triggers like any collider (the other side's onTriggerEnter receives this controller).
/// Colliders on its own object and below it (ragdoll parts) never block it. Disabling the
/// component takes the capsule out of the world. The capsule stays upright.
class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// End to end, caps included, metres.
    float height() const { return height_; }
    void setHeight(float height);
    /// Steepest ground, in degrees from level, that counts as floor; steeper faces are walls.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    /// Gap, metres, kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres) { skinWidth_ = std::max(0.0f, metres); }

    /// Moves by `motion` (world metres) at once, colliding and sliding; returns where it touched.
    /// A disabled controller does not move and reports None.
    CollisionFlags move(const Vec3& motion);
    /// Whether the last move ended on walkable ground.
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }

    ColliderShape shape() const override;
    void onEnable() override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    CollisionFlags flags_ = CollisionFlags::None;
    bool warnedDisabled_ = false;
};

} // namespace wm
