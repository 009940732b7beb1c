/*
 * Binds the track's component classes to the names prefabs use for them, and selected members to
 * field names, so that template data can fill them. One function does all the registration through
 * chained `field` calls on the registry. The array codec stands ahead of it because the
 * specialization must be declared before a field of that type first uses it. The strings are one
 * half of a contract with the prefab data: renaming one means renaming it there too.
 */
#include "track/TrackComponents.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplineComputer.h"
#include "track/CorrectElementSlotCtrl.h"
#include "track/Element.h"
#include "track/FinishLineCtrl.h"
#include "track/IncorrectElementSlotCtrl.h"
#include "track/LevelElementMgr.h"
#include "track/Pickups.h"
#include "track/RoadCtrl.h"
#include "track/StartPlatform.h"

#include <array>

namespace wm {

/// A fixed-size list of fields ("doors": ["DoorL", "DoorR"]): exactly N entries, each read into
/// the component's own element so deferred references land in place.
template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    // Passes the same `ctx` to the codec of T for each entry, so elements are read just as a
    // single field of that type would be. On failure the entries before the bad one have already
    // been written to `out`.
    static bool read(const nlohmann::json& j, std::array<T, N>& out, FieldContext& ctx, std::string& error) {
        // The type test is needed beside the size test: JSON size() is 1 for a plain string and
        // the key count for an object, so either could match N by chance.
        if (!j.is_array() || j.size() != N) {
            error = "expected a list of " + std::to_string(N) + " entries";
            return false;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!FieldCodec<T>::read(j[i], out[i], ctx, error)) {
                // The index counts from 0, so a bad second entry is reported as "item 1: ...".
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

} // namespace wm

namespace wendmoor {

void registerTrackComponents(wm::ComponentRegistry& registry) {
    registry.add<RoadCtrl>("RoadCtrl")
        .field("levelMainSC", &RoadCtrl::levelMainSC)
        .field("gameLevelGO", &RoadCtrl::gameLevelGO)
        .field("StartPointTF", &RoadCtrl::StartPointTF)
        .field("finishLineCtrl", &RoadCtrl::finishLineCtrl)
        .field("levelElementMgr", &RoadCtrl::levelElementMgr);
    registry.add<LevelElementMgr>("LevelElementMgr")
        .field("correctElementSlotGOList", &LevelElementMgr::correctElementSlotGOList)
        .field("incorrectElementSlotGOList", &LevelElementMgr::incorrectElementSlotGOList)
        .field("unlockElementIdList", &LevelElementMgr::unlockElementIdList);
    // The flag matters only with exactly two picks; see `correctSlotElementId`.
    registry.add<CorrectElementSlotCtrl>("CorrectElementSlotCtrl")
        .field("IsFrist", &CorrectElementSlotCtrl::IsFrist);
    registry.add<IncorrectElementSlotCtrl>("IncorrectElementSlotCtrl");
    // The lift `groundSnap` adds to the ground hit: ground at y = 2 and height 0.5 put the item at
    // 2.5.
    registry.add<Element>("Element").field("height", &Element::height);

    registry.add<CrystalItemCtrl>("CrystalItemCtrl")
        .field("getPS", &CrystalItemCtrl::getPS)
        .field("iconGO", &CrystalItemCtrl::iconGO);
    registry.add<PillItemCtrl>("PillItemCtrl")
        .field("getPS", &PillItemCtrl::getPS)
        .field("iconGO", &PillItemCtrl::iconGO);
    registry.add<BarrelItemCtrl>("BarrelItemCtrl").field("getPS", &BarrelItemCtrl::getPS);
    registry.add<ModifierElementCtrl>("ModifierElementCtrl")
        .field("getPS", &ModifierElementCtrl::getPS)
        .field("iconGO", &ModifierElementCtrl::iconGO)
        .field("elementId", &ModifierElementCtrl::elementId);
    registry.add<Chest>("Chest");

    registry.add<StartPlatform>("StartPlatform")
        .field("doors", &StartPlatform::doors)
        .field("lasers", &StartPlatform::lasers)
        .field("laserParts", &StartPlatform::laserParts)
        .field("upHeadlthPart", &StartPlatform::upHeadlthPart)
        .field("upDamagePart", &StartPlatform::upDamagePart);
    registry.add<FinishLineCtrl>("FinishLineCtrl")
        .field("playerPositionTF", &FinishLineCtrl::playerPositionTF)
        .field("enemyPositionTF", &FinishLineCtrl::enemyPositionTF);
}

} // namespace wendmoor
