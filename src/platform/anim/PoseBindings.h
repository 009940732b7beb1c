#pragma once
/// PoseBindings: the transforms an animator's clips drive, found once by path below its object,
/// and the writing of a clip's pose onto them (with the crossfade from a held pose).

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace wm {

class PoseBindings {
public:
    /// Finds every curve's transform below `root` for every state of `controller`. A curve whose
    /// path names nothing is skipped; `onMissing` hears of each such path.
    void bind(Transform& root, const AnimatorController& controller,
              const std::function<void(const std::string& path)>& onMissing);
    void clear();
    bool bound() const { return !stateCurves_.empty(); }

    /// Remembers the current values of everything state `stateIndex` drives: a crossfade into it
    /// blends from these.
    void hold(int stateIndex);
    /// Writes the pose of state `stateIndex`'s clip at `clipTime` seconds. With `weight` below 1
    /// the pose is blended from the held values.
    void apply(int stateIndex, const AnimationClip& clip, float clipTime, float weight);

    /// Number of distinct transform properties driven (for tests and benchmarks).
    std::size_t targetCount() const { return targets_.size(); }

private:
    /// One property of one transform; rotation curves of both forms share a target.
    struct Target {
        Ref<SceneObject> object;
        bool rotation = false;
        CurveProperty property = CurveProperty::LocalPosition;
        Vec3 heldVector{0};
        Quat heldRotation{1, 0, 0, 0};
    };

    int targetFor(SceneObject& object, CurveProperty property);

    std::vector<Target> targets_;
    /// Per state, per curve of its clip: the target index, or −1 when the path was not found.
    std::vector<std::vector<int>> stateCurves_;
};

} // namespace wm
