/*
 * Declares the start barrier as a singleton, with its parts held as references that may be empty.
 */
#pragma once
/// StartPlatform: the doors and laser barriers the hero waits behind before the run.

#include "core/MonoSingletonBase.h"
#include "platform/scene/Ref.h"

#include <array>

namespace wm {
class ParticleSystem;
}

namespace wendmoor {

class StartPlatform : public MonoSingletonBase<StartPlatform> {
public:
    void start() override;
    // Nothing to do here: the opening state is set in start().
    void Init() override {}

    void ClaseDoor();
    void OpenDoor();
    void ShowLaser();
    void HideLaser();
    void PlayerLaserPart();
    void StopLaserPart();
    void PlayUpHeadlthPart();
    void PlayUpDamagePart();

    // Order matters: door 1's turn is the one that releases the start tap.
    std::array<wm::Ref<wm::SceneObject>, 2> doors;
    // Slot 0 hides at local x 4 and slot 1 at -4.
    std::array<wm::Ref<wm::SceneObject>, 2> lasers;
    std::array<wm::Ref<wm::ParticleSystem>, 2> laserParts;
    wm::Ref<wm::ParticleSystem> upHeadlthPart;
    wm::Ref<wm::ParticleSystem> upDamagePart;
};

} // namespace wendmoor
