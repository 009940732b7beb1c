#pragma once
/// The pickups on the road, for the code that handles them all (the component registration,
/// the level preview, the simulator's players): each reacts when the hero (tag "Player")
/// enters its trigger and writes into the run state.

#include "track/BarrelItemCtrl.h"
#include "track/Chest.h"
#include "track/CrystalItemCtrl.h"
#include "track/ModifierElementCtrl.h"
#include "track/PillItemCtrl.h"
