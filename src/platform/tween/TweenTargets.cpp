/*
 * Links a tween's timeline to whatever it drives, in two phases. captureStart has to run before
 * apply: it stores the starting channels, the rest pose or the turn in the Tween itself, and apply
 * then works out the value from that stored state, the loop and the eased progress. Since nothing
 * is added to the previous frame's result, rounding errors do not pile up over a long tween. Both
 * phases branch on the tween's kind, and for channel-based kinds a bit mask picks the channels
 * that are written.
 */
#include "platform/tween/TweenTargets.h"

#include "platform/scene/Transform.h"
#include "platform/tween/ShakeMotion.h"
#include "platform/tween/Tween.h"

#include <cmath>

namespace wm {
namespace {

Vec3 toVec3(const TweenChannels& c) {
    return {c.v[0], c.v[1], c.v[2]};
}
void fromVec3(TweenChannels& c, const Vec3& v) {
    c.v[0] = v.x;
    c.v[1] = v.y;
    c.v[2] = v.z;
}

// A full mask means nothing has to be read back before writing. With 3 channels it is (1 << 3) - 1
// = 7, so a mask of 2, the second channel alone, gives false.
bool writesAll(const Tween& t) {
    return t.mask == (1u << t.channels) - 1u;
}

// Loops above 0 carry on past the end: from 2 to 5, loop 2 at progress 0.5 gives 2 + 3 * 2.5 =
// 9.5. The stored end is returned directly where loop 0 finishes, because start + (end - start)
// can miss it by a rounding error.
float channelAt(const Tween& t, int c, int loop, float progress) {
    if (loop == 0 && progress == 1) return t.end.v[c];
    return t.start.v[c] + t.change.v[c] * (static_cast<float>(loop) + progress);
}

/// Writes the tweened channels over `value`, leaving the unmasked ones as they are.
void blend(const Tween& t, TweenChannels& value, int loop, float progress) {
    for (int c = 0; c < t.channels; ++c) {
        if (t.mask & (1u << c)) value.v[c] = channelAt(t, c, loop, progress);
    }
}

void computeChange(Tween& t) {
    for (int c = 0; c < 4; ++c)
        t.change.v[c] = t.end.v[c] - t.start.v[c];
}

Vec3 readVec3(const Tween& t) {
    switch (t.kind) {
    case TweenKind::WorldPosition:
        return t.transform->position();
    case TweenKind::LocalScale:
        return t.transform->localScale();
    default:
        return t.transform->localPosition();
    }
}

void writeVec3(Tween& t, const Vec3& v) {
    switch (t.kind) {
    case TweenKind::WorldPosition:
        t.transform->setPosition(v);
        break;
    case TweenKind::LocalScale:
        t.transform->setLocalScale(v);
        break;
    default:
        t.transform->setLocalPosition(v);
        break;
    }
}

Quat readRotation(const Tween& t) {
    return t.kind == TweenKind::WorldRotation ? t.transform->rotation() : t.transform->localRotation();
}

void writeRotation(Tween& t, const Quat& q) {
    if (t.kind == TweenKind::WorldRotation) {
        t.transform->setRotation(q);
    } else {
        t.transform->setLocalRotation(q);
    }
}

/// The shortest turn from the current rotation to the target, as an axis and an angle.
void captureFastTurn(Tween& t, const Quat& current) {
    t.startRotation = current;
    t.endRotation = eulerToQuat(toVec3(t.end));
    // The turn goes on the left of the current rotation to reach the end one; applyRotation must
    // multiply in the same order.
    Quat turn = glm::normalize(t.endRotation * glm::inverse(current));
    // A quaternion and its negative are the same rotation, and a negative w means the long way
    // round. A 270 degree turn about z has w of about -0.71; negated, it becomes 90 degrees about
    // -z.
    if (turn.w < 0) turn = -turn;
    const float sinHalf = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    // With no turn there is no axis to extract, and the division below would be by nearly zero.
    // Any unit axis will do for an angle of 0.
    if (sinHalf < 1e-6f) {
        t.turnDegrees = 0;
        t.turnAxis = kUp;
        return;
    }
    t.turnAxis = Vec3(turn.x, turn.y, turn.z) / sinHalf;
    t.turnDegrees = 2 * std::atan2(sinHalf, turn.w) * kRad2Deg;
    if (std::fabs(turn.w) < 1e-4f) {
        // Half a turn either way is equally short: follow the sign of the Euler difference,
        // so (0, 0, 180) from rest turns through (0, 0, 90).
        const Vec3 from = quatToEuler(current), to = toVec3(t.end);
        const Vec3 wanted(deltaAngle(from.x, to.x), deltaAngle(from.y, to.y), deltaAngle(from.z, to.z));
        if (glm::dot(t.turnAxis, wanted) < 0) t.turnAxis = -t.turnAxis;
    }
}

void applyRotation(Tween& t, int loop, float progress) {
    // Blending the Euler angles themselves keeps whole turns: 0 to 360 spins once, where the
    // shortest turn would not move at all.
    if (t.rotateMode == RotateMode::FullTurn) {
        TweenChannels euler;
        blend(t, euler, loop, progress);
        writeRotation(t, eulerToQuat(toVec3(euler)));
        return;
    }
    if (loop == 0 && progress == 1) {
        writeRotation(t, t.endRotation);
        return;
    }
    // Whole turns drop out, so endless spins keep their precision (720: a quaternion's period).
    const double degrees =
        std::fmod(static_cast<double>(t.turnDegrees) * (loop + static_cast<double>(progress)), 720.0);
    // A 90 degree turn at loop 9, progress 0.5 stands at 855 degrees, which the remainder above
    // brings down to 135.
    writeRotation(t, glm::angleAxis(static_cast<float>(degrees) * kDeg2Rad, t.turnAxis) * t.startRotation);
}

Vec3 snapped(const Vec3& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

} // namespace

void TweenTargets::captureStart(Tween& t) {
    switch (t.kind) {
    case TweenKind::Value:
        t.get(t.start.v);
        break;
    case TweenKind::LocalPosition:
    case TweenKind::WorldPosition:
    case TweenKind::LocalScale:
        fromVec3(t.start, readVec3(t));
        break;
    case TweenKind::LocalRotation:
    case TweenKind::WorldRotation:
        if (t.rotateMode == RotateMode::Fast) {
            captureFastTurn(t, readRotation(t));
        } else {
            fromVec3(t.start, quatToEuler(readRotation(t)));
        }
        break;
    case TweenKind::ShakePosition:
        t.rest = t.transform->localPosition();
        break;
    case TweenKind::PunchScale:
        t.rest = t.transform->localScale();
        break;
    case TweenKind::Sequence:
        break;
    }
    // Only the kinds that blend channels use this result; fast rotations, shakes and punches work
    // from their own fields.
    computeChange(t);
}

void TweenTargets::apply(Tween& t, int loop, float progress) {
    switch (t.kind) {
    case TweenKind::Value: {
        TweenChannels value = t.start;
        // A partial mask needs the target's present value, so that channels changed elsewhere
        // since the start, such as red, green and blue during a fade, are written back as they now
        // are.
        if (!writesAll(t)) t.get(value.v);
        blend(t, value, loop, progress);
        t.set(value.v);
        break;
    }
    case TweenKind::LocalPosition:
    case TweenKind::WorldPosition:
    case TweenKind::LocalScale: {
        TweenChannels value;
        if (!writesAll(t)) fromVec3(value, readVec3(t));
        blend(t, value, loop, progress);
        writeVec3(t, toVec3(value));
        break;
    }
    case TweenKind::LocalRotation:
    case TweenKind::WorldRotation:
        applyRotation(t, loop, progress);
        break;
    case TweenKind::ShakePosition: {
        // Back at rest exactly, even when snapping would round the rest position.
        const Vec3 p = t.rest + shake::pathOffset(t.path, progress);
        t.transform->setLocalPosition(progress >= 1 ? t.rest : t.snapping ? snapped(p) : p);
        break;
    }
    case TweenKind::PunchScale:
        t.transform->setLocalScale(t.rest + shake::punchOffset(t.amount, t.vibrato, t.elasticity, progress));
        break;
    case TweenKind::Sequence:
        break;
    }
}

} // namespace wm
