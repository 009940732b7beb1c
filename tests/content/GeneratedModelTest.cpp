// The generated character models, element gates and effects: the parts the game looks up by
// name, and the animation the game drives through its parameters and clip events.

#include "ContentFixture.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/LevelData.h"
#include "data/ResourcesMgr.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm::content_test {
namespace {

// Thirty frames make one second of play, so the frame counts below can be read as times: 90 frames
// are three seconds.
constexpr float kFrame = 1 / 30.0f;

class GeneratedModel : public ContentFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        model = instantiate(GetParam());
        ASSERT_NE(model, nullptr);
        animator = model->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        auto events = standIns<Kind::AnimatorEventMgr>(*model);
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(&events[0]->object(), model) << "clip events reach only the animator's own object";
        recorder = events[0];
        // One frame runs before any test body, so the animator has already been updated when a
        // test first reads its state or sets a parameter.
        frames(1, kFrame);
    }

    /// Plays until the animator is back in `state` (at most `limit` frames); the events heard.
    std::vector<std::string> playUntil(const std::string& state, int limit = 150) {
        // Events of earlier frames are dropped, so the result holds only what this call plays.
        recorder->events.clear();
        for (int i = 0; i < limit; ++i) {
            // The frame comes before the state check. A caller often sets a trigger while the
            // animator is still in `state`, and checking first would end the loop before the
            // trigger had any effect.
            frames(1, kFrame);
            if (animator->currentStateName() == state) break;
        }
        // Reaching the limit is reported here as a failure, but the events heard so far are still
        // returned for the caller to compare. The default of 150 frames gives a clip five seconds
        // to finish.
        EXPECT_EQ(animator->currentStateName(), state);
        return recorder->events;
    }

    /// Plays `count` frames; the events heard.
    std::vector<std::string> play(int count) {
        recorder->events.clear();
        frames(count, kFrame);
        return recorder->events;
    }

    SceneObject* model = nullptr;
    Animator* animator = nullptr;
    StandInBase* recorder = nullptr;
};

TEST_P(GeneratedModel, CarriesThePartsTheGameLooksUp) {
    const Transform& t = model->transform();
    EXPECT_NE(t.find("Bip001/Bip001 Pelvis"), nullptr);
    EXPECT_NE(t.find("GroundCheck"), nullptr);
    for (const char* skin : {"ElementSkin", "ElementSkinPro"}) {
        const Transform* child = t.find(skin);
        ASSERT_NE(child, nullptr) << skin;
        const auto renderers = child->object().getComponentsInChildren<SkinnedMeshRenderer>(true);
        ASSERT_FALSE(renderers.empty()) << skin;
        // The game swaps a skin in as a new material array as long as the current one.
        EXPECT_GE(renderers[0]->materialCount(), 1u) << skin;
    }
    EXPECT_EQ(model->tag(), "Player");
    EXPECT_NE(model->getComponent<CharacterController>(), nullptr);
    EXPECT_EQ(standIns<Kind::AnimatorMgr>(*model).size(), 1u);
}

TEST_P(GeneratedModel, ARevivedPelvisPutBackAtItsOriginStandsWhereItBelongs) {
    // Revival puts the pelvis bone back at local (0, 0, 0): that must be its place in the body
    // (only the clips' small bob moves it off).
    Transform* pelvis = model->transform().find("Bip001/Bip001 Pelvis");
    ASSERT_NE(pelvis, nullptr);
    // The tolerance of 0.05 leaves room for the bob of the clip that is already playing.
    EXPECT_LT(glm::length(pelvis->localPosition()), 0.05f);
    // Measured from the model's own root, so the height does not depend on where the instance was
    // placed.
    const float hips = pelvis->position().y - model->transform().position().y;
    auto* controller = model->getComponent<CharacterController>();
    // The hips must sit around the middle of the controller: for a height of 1.8 the accepted
    // range is 0.72 to 1.08.
    EXPECT_GT(hips, controller->height() * 0.4f);
    EXPECT_LT(hips, controller->height() * 0.6f);
}

TEST_P(GeneratedModel, HasEachOfTheTwentyTwoBodySlotsOnceWithItsDecoration) {
    std::vector<int> types;
    for (auto* slot : standIns<Kind::CharSlot>(*model)) {
        types.push_back(slot->charSlotType);
        // This must stop the test on failure, because the next line dereferences the decoration.
        ASSERT_TRUE(slot->slotGO.alive()) << slot->object().name();
        EXPECT_EQ(slot->slotGO->transform().parent(), &slot->object().transform()) << slot->object().name();
    }
    // Slots are found in hierarchy order, not by number. After sorting, one comparison with 0 to
    // 21 catches a missing slot, a repeated one and a number out of range.
    std::sort(types.begin(), types.end());
    std::vector<int> all(22);
    for (int i = 0; i < 22; ++i)
        all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(types, all);
}

TEST_P(GeneratedModel, RagdollBodiesEachHaveTheirOwnCollider) {
    // The game pairs each body with the collider of its object, by index.
    const auto bodies = model->getComponentsInChildren<Rigidbody>(true);
    EXPECT_GE(bodies.size(), 10u);
    for (const Rigidbody* body : bodies) {
        const Collider* collider = body->object().getComponent<Collider>();
        ASSERT_NE(collider, nullptr) << body->object().name();
        EXPECT_TRUE(collider->isTrigger()) << body->object().name() << " would push the living character";
    }
}

// Records how far apart jointed bodies are in the living pose, switches the model from animation
// to physics, and checks after three seconds that the pelvis has dropped and that the jointed
// pairs have kept their distance.
TEST_P(GeneratedModel, ARagdollFallsAsOneBody) {
    // Ground to fall on, and the body let go the way the game lets a beaten enemy go.
    SceneObject& ground = engine.createObject("Ground");
    // A box one unit high centred at y = -0.5 has its top face at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({40, 1, 40});
    struct Link {
        const Joint* joint;
        // Distance between the two jointed objects before the fall, in world units.
        float rest;
    };
    std::vector<Link> links;
    const auto joints = model->getComponentsInChildren<Joint>(true);
    for (const Joint* j : joints) {
        // The distance below is taken through the connected body, so a joint without one must end
        // the test here.
        ASSERT_NE(j->connectedBody.get(), nullptr) << j->object().name();
        const float rest =
            glm::distance(j->transform().position(), j->connectedBody->object().transform().position());
        links.push_back({j, rest});
    }
    const auto bodies = model->getComponentsInChildren<Rigidbody>(true);
    // Bodies joined into a single tree have one joint fewer than bodies: 11 bodies need 10 joints.
    // A second loose body would break the equality.
    EXPECT_EQ(joints.size() + 1, bodies.size()) << "every body but the pelvis hangs from another";
    const float pelvisStart = model->transform().find("Bip001/Bip001 Pelvis")->position().y;
    // Animator and controller are both switched off before the bodies are released, so that
    // neither goes on moving the model while physics does.
    animator->setEnabled(false);
    if (auto* controller = model->getComponent<CharacterController>()) controller->setEnabled(false);
    for (Rigidbody* body : bodies) {
        body->setIsKinematic(false);
        // As triggers the colliders would pass through the ground; they have to be solid for the
        // body to land on it.
        body->object().getComponent<Collider>()->setIsTrigger(false);
    }
    // The bodies get one frame as free bodies before the knock-back velocity is set.
    frames(1, kFrame);
    for (Rigidbody* body : bodies)
        body->setVelocity({0, 0, -2.5f}); // knocked back
    frames(90, kFrame);
    const float pelvisEnd = model->transform().find("Bip001/Bip001 Pelvis")->position().y;
    EXPECT_LT(pelvisEnd, pelvisStart - 0.2f) << "it fell";
    for (const Link& link : links) {
        const float now = glm::distance(link.joint->transform().position(),
                                        link.joint->connectedBody->object().transform().position());
        // The slack grows with the length of the link and has a fixed part for short ones: a rest
        // distance of 0.4 may change by 0.04 + 0.03 = 0.07.
        EXPECT_NEAR(now, link.rest, 0.1f * link.rest + 0.03f) << link.joint->object().name() << " came apart";
    }
}

TEST_P(GeneratedModel, AttacksLandOneBlowOfTheirSideAndThenEnd) {
    // Capturing starts before the first clip plays, so the check at the end covers the messages of
    // all eight attacks.
    LogCapture log;
    animator->setTrigger("Idle");
    frames(2, kFrame);
    ASSERT_EQ(animator->currentStateName(), "Stand");
    for (int k = 1; k <= 4; ++k) {
        animator->setTrigger(fmt::format("Attack {}", k));
        // The whole list is compared, so a second blow, an end before the blow or an event of the
        // other side fails as much as a missing one.
        EXPECT_EQ(playUntil("Stand"), (std::vector<std::string>{"OnMadeDamage", "OnAttackEnded"})) << k;
        animator->setTrigger(fmt::format("EnemyAttack {}", k));
        EXPECT_EQ(playUntil("Stand"), (std::vector<std::string>{"OnEnemyMadeDamage", "OnEnemyAttackEnded"}))
            << k;
    }
    // Every curve found its bone on this model.
    for (const LogLine& line : log.lines())
        EXPECT_LE(line.level, LogLevel::Info) << line.text;
}

TEST_P(GeneratedModel, AHitBeforeTheBlowLandsCancelsIt) {
    animator->setTrigger("Idle");
    frames(2, kFrame);
    animator->setTrigger("Attack 1");
    // Three frames are a tenth of a second, which has to be earlier than the blow in the clip.
    frames(3, kFrame);
    animator->setTrigger("Hit");
    // playUntil starts a new list, so the count covers what is heard from the hit onwards.
    const auto events = playUntil("Stand");
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnMadeDamage"), 0);
}

TEST_P(GeneratedModel, GaitsFollowSpeedAndMoveState) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setFloat("MoveSpeed", 0.8f);
    frames(1, kFrame);
    EXPECT_EQ(animator->currentStateName(), "Run");
    const auto steps = play(30);
    EXPECT_GE(std::count(steps.begin(), steps.end(), "Step"), 2);
    // Each gait is entered from the one before it, and 0 comes last so that the model is running
    // again when the speed drops to zero. These are the animator parameter's own numbers: here 1
    // is HardRun and 2 is Fly, while PlayerMoveType has Fly as 1 and HardRun as 2.
    const std::pair<int, const char*> gaits[] = {{2, "Fly"}, {1, "HardRun"}, {3, "Jump"}, {0, "Run"}};
    for (const auto& [moveState, state] : gaits) {
        animator->setInteger("MoveState", moveState);
        frames(10, kFrame);
        EXPECT_EQ(animator->currentStateName(), state) << moveState;
    }
    animator->setFloat("MoveSpeed", 0.0f);
    frames(10, kFrame);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setInteger("GameState", 1);
    frames(10, kFrame);
    EXPECT_EQ(animator->currentStateName(), "Stand") << "the enemy takes its stance for the duel";
}

// The keys come from the catalogue, so a model added under this folder is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Models, GeneratedModel, ::testing::ValuesIn(catalogKeysIn("assets/Characters/")));

class GeneratedElements : public ContentFixture {};

TEST_F(GeneratedElements, EveryElementHasItsGateSkinAndBackEffect) {
    const wendmoor::ElementData& table = wendmoor::ElementData::Instance();
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_GT(table.GetDataRow(), 0);
    for (const std::string& id : table.GetIDList()) {
        const std::string type = table.GetElementType(id);
        // The gate's key is built from the element type, so renaming a type in the table also
        // means renaming its gate.
        SceneObject* gate = instantiate("Modifier_Element_" + type);
        ASSERT_NE(gate, nullptr) << type;
        auto ctrl = standIns<Kind::Modifier>(*gate);
        ASSERT_EQ(ctrl.size(), 1u) << type;
        // A gate that named another element would count as the wrong one on the road.
        EXPECT_EQ(ctrl[0]->elementId, id) << type;
        ASSERT_TRUE(ctrl[0]->getPS.alive()) << type;
        EXPECT_FALSE(ctrl[0]->getPS->object().activeSelf()) << type << ": the burst waits for the pick-up";
        EXPECT_TRUE(ctrl[0]->iconGO.alive()) << type;
        EXPECT_TRUE(AssetDatabase::instance().hasKey(wendmoor::ResourcesMgr::ElementSkinMaterialName(type)))
            << type;
        const std::string vfx = table.GetSlotVFXName(id);
        // An element may have no back effect; only a name that is given must lead to something
        // that can be instantiated.
        if (!vfx.empty()) {
            EXPECT_NE(instantiate(vfx), nullptr) << type;
        }
    }
}

// Looks the keys up in the catalogue without building the models, so it proves that each table row
// names an existing asset and nothing about its contents.
TEST_F(GeneratedElements, EveryHeroAndEnemyOfTheTablesHasAModel) {
    const wendmoor::CharData& chars = wendmoor::CharData::Instance();
    ASSERT_GT(chars.GetDataRow(), 0);
    for (const std::string& id : chars.GetIDList())
        EXPECT_TRUE(AssetDatabase::instance().hasKey(chars.GetPrefabName(id))) << "character " << id;
    const wendmoor::LevelData& levels = wendmoor::LevelData::Instance();
    ASSERT_GT(levels.GetDataRow(), 0);
    for (const std::string& id : levels.GetIDList())
        EXPECT_TRUE(AssetDatabase::instance().hasKey(levels.GetEnemyPrefabName(id))) << "level " << id;
}

} // namespace
} // namespace wm::content_test
