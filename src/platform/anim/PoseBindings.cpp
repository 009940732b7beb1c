/*
 * Turns every curve of a controller's clips into an index into one shared list of targets, so
 * playing a pose needs no path lookups. bind has to run first; hold then copies the current local
 * values into the targets a state drives, and apply writes sampled values, mixed with the held
 * ones while the weight is below 1. Held values live in the targets, so states that drive the same
 * property share them.
 */
#include "platform/anim/PoseBindings.h"

namespace wm {

void PoseBindings::clear() {
    targets_.clear();
    stateCurves_.clear();
}

// Scans for a matching target and adds one on a miss, so two states that move the same object's
// position get the same index.
int PoseBindings::targetFor(SceneObject& object, CurveProperty property) {
    const bool rotation = isRotation(property);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        if (t.object.get() == &object && t.rotation == rotation && (rotation || t.property == property)) {
            return static_cast<int>(i);
        }
    }
    Target& t = targets_.emplace_back();
    t.object = Ref<SceneObject>(object);
    t.rotation = rotation;
    t.property = rotation ? CurveProperty::LocalRotation : property;
    return static_cast<int>(targets_.size() - 1);
}

void PoseBindings::bind(Transform& root, const AnimatorController& controller,
                        const std::function<void(const std::string& path)>& onMissing) {
    clear();
    stateCurves_.resize(controller.states().size());
    for (std::size_t s = 0; s < controller.states().size(); ++s) {
        const AnimatorState& state = controller.states()[s];
        if (!state.clip) continue;
        std::vector<int>& curves = stateCurves_[s];
        for (const TransformCurve& curve : state.clip->curves()) {
            Transform* target = root.find(curve.path());
            if (!target) onMissing(curve.path());
            // A missing path still takes a slot, because apply pairs slot c with curve c of the
            // clip.
            curves.push_back(target ? targetFor(target->object(), curve.property()) : -1);
        }
    }
}

void PoseBindings::hold(int stateIndex) {
    if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= stateCurves_.size()) return;
    for (int index : stateCurves_[static_cast<std::size_t>(stateIndex)]) {
        if (index < 0) continue;
        Target& t = targets_[static_cast<std::size_t>(index)];
        SceneObject* object = t.object.get();
        if (!object) continue;
        const Transform& tf = object->transform();
        if (t.rotation) {
            t.heldRotation = tf.localRotation();
        } else {
            t.heldVector = t.property == CurveProperty::LocalScale ? tf.localScale() : tf.localPosition();
        }
    }
}

void PoseBindings::apply(int stateIndex, const AnimationClip& clip, float clipTime, float weight) {
    if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= stateCurves_.size()) return;
    const std::vector<int>& indices = stateCurves_[static_cast<std::size_t>(stateIndex)];
    const std::vector<TransformCurve>& curves = clip.curves();
    // From weight 1 up the held values are ignored. At 0.25 a rotation lands a quarter of the way
    // from the held one to the sampled one, so hold must have run for this state before the blend
    // starts.
    const bool blend = weight < 1;
    for (std::size_t c = 0; c < indices.size() && c < curves.size(); ++c) {
        if (indices[c] < 0) continue;
        const Target& t = targets_[static_cast<std::size_t>(indices[c])];
        SceneObject* object = t.object.get();
        if (!object) continue;
        Transform& tf = object->transform();
        const TransformCurve& curve = curves[c];
        if (t.rotation) {
            const Quat q = curve.sampleRotation(clipTime);
            tf.setLocalRotation(blend ? glm::slerp(t.heldRotation, q, weight) : q);
            continue;
        }
        const Vec3 v = curve.sampleVector(clipTime);
        const Vec3 value = blend ? lerp(t.heldVector, v, weight) : v;
        if (t.property == CurveProperty::LocalScale) {
            tf.setLocalScale(value);
        } else {
            tf.setLocalPosition(value);
        }
    }
}

} // namespace wm
