#pragma once
/// What every pickup does when the hero runs into it: the shared steps of the pickup components.

#include "platform/scene/Ref.h"

namespace wm {
class Collider;
class ParticleSystem;
class SceneObject;
} // namespace wm

namespace wendmoor {

struct PickupEffect;

/// True when `other` belongs to the hero (tag "Player").
bool isHero(const wm::Collider& other);

/// The pick-up burst: its object switched on and played.
void playBurst(const wm::Ref<wm::ParticleSystem>& ps);

/// A collected pickup keeps its object and collider: only the visible part goes.
void hideIcon(const wm::Ref<wm::SceneObject>& icon);

/// Writes a pickup's effect into the run state: the power level first (its setter refuses a
/// value below 0 and raises the change event), then the jewels and the element tallies.
void applyToRunState(const PickupEffect& effect);

} // namespace wendmoor
