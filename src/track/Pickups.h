#pragma once
/// The pickups on the road: each reacts when the hero (tag "Player") enters its trigger and
/// writes into the run state.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class ParticleSystem;
}

namespace wendmoor {

/// A crystal: +1 power level, +3 jewels.
class CrystalItemCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    static void ItemGet();

    wm::Ref<wm::ParticleSystem> getPS;
    wm::Ref<wm::SceneObject> iconGO;
};

/// A pill: −1 power level.
class PillItemCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    static void ItemGet();

    wm::Ref<wm::ParticleSystem> getPS;
    wm::Ref<wm::SceneObject> iconGO;
};

/// A barrel that explodes on contact: −3 power level.
class BarrelItemCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    void Explosin();

    wm::Ref<wm::ParticleSystem> getPS;
};

/// An element gate: raises the power level for a picked element, lowers it and slows the run
/// for any other.
class ModifierElementCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    void ItemGet();

    wm::Ref<wm::ParticleSystem> getPS;
    wm::Ref<wm::SceneObject> iconGO;
    std::string elementId;

    /// Every gate the hero runs through: true for a picked element, false for a wrong one
    /// (the simulator and the run statistics count them).
    static inline wm::Event<bool> gatePassed;
};

/// A chest: opens the chest dialog.
class Chest : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
