#pragma once
/// Tween: one pooled record of the tween service. A record is a tween of a transform or of a
/// value, a shake or punch, or a sequence of other records. Only the tween service and its
/// helpers read these; the game controls tweens through TweenHandle and SequenceHandle.

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace wm {

class Transform;

/// What a record drives.
enum class TweenKind : std::uint8_t {
    Value,         // channels through a getter and a setter
    LocalPosition, // channels are x y z
    WorldPosition,
    LocalScale,
    LocalRotation, // start/end are Euler angles; Fast mode turns by quaternion
    WorldRotation,
    ShakePosition, // local position: rest position plus a random path
    PunchScale,    // local scale: rest scale plus a fading oscillation
    Sequence,      // a timeline of other records and callbacks
};

/// Free: on the free list. Alive: running, paused or waiting out its delay. Dead: killed or
/// finished; handles no longer reach it, and it is recycled once no callback can be running.
enum class TweenState : std::uint8_t { Free, Alive, Dead };

/// "No record": the parent of a top-level tween, the child of a callback item.
inline constexpr std::uint32_t kNoTween = 0xffffffffu;

/// Up to four channels of a tweened value: x y z, r g b a, or one number.
struct TweenChannels {
    float v[4] = {0, 0, 0, 0};
};

/// A child tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    double at = 0;                  // seconds from the sequence's start
    double span = 0;                // the child's delay plus all its loops; 0 for a callback
    std::uint32_t tween = kNoTween; // the child record, or kNoTween for a callback
    std::uint32_t callback = 0;     // index into Tween::calls for a callback
};

struct Tween {
    // Identity and life.
    std::uint32_t generation = 1; // bumped when the record dies; handles compare it
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    std::uint32_t parent = kNoTween; // the sequence that owns it
    TweenId id;
    Ref<Object> target;             // what kill(target) matches
    bool bound = false;             // dies silently when `target` dies
    Transform* transform = nullptr; // of `target`, for transform kinds

    // Timing.
    float duration = 0; // seconds of one loop
    float delay = 0;    // seconds before the first loop
    int loops = 1;      // −1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool ignoreTimeScale = false;
    bool paused = false;
    bool started = false; // start values taken, onStart fired
    bool atEnd = false;   // rendered at the end of its last loop
    double time = 0;      // local seconds, delay included, as last rendered

    // Values.
    TweenChannels start, end, change;
    std::uint8_t channels = 1;  // how many channels the value has
    std::uint8_t mask = 0b0001; // which channels the tween writes; the others are left as found
    RotateMode rotateMode = RotateMode::Fast;
    Quat startRotation{1, 0, 0, 0}; // Fast rotation: start, end, and the turn between them
    Quat endRotation{1, 0, 0, 0};
    Vec3 turnAxis{0, 1, 0};
    float turnDegrees = 0;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;

    // Shake and punch.
    Vec3 rest{0, 0, 0};   // position or scale taken at start
    Vec3 amount{0, 0, 0}; // the punch
    int vibrato = 10;
    float elasticity = 1;
    bool snapping = false;
    std::vector<Vec3> path; // shake waypoints (offsets from `rest`), the last one zero

    // Callbacks.
    std::function<void()> onStart, onUpdate, onComplete;

    // Sequence.
    std::vector<SequenceItem> items;
    std::vector<std::function<void()>> calls;
    double lastPlacedAt = 0; // where the last item went (join places the next one there)
    int playedLoop = 0;      // loop and position its children were last moved to
    double playedAt = -1;    // −1: before the start, so callbacks at 0 fire
};

} // namespace wm
