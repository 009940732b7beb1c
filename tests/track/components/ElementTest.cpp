/*
 * Checks how a track Element settles on its first frame: it looks for ground below, moves to its
 * height above it, or switches its object off when it finds none. Each case builds a slab and an
 * item, runs one frame, compares the outcome and removes both objects again.
 */
#include "track/Element.h"

#include "platform/scene/LayerTable.h"
#include "track/components/TrackFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace wendmoor {
namespace {

/// Track items above a ground slab whose top is at y = 0 (x and z from −10 to 10).
class ElementTest : public test::TrackFixture {
protected:
    void slab(const char* layer) {
        wm::SceneObject& ground = engine.createObject("Ground");
        ground.setLayer(wm::LayerTable::global().nameToLayer(layer));
        // The box is 1 high and centred at −0.5, which puts its top at y = 0, so an item's
        // expected y equals its height.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<wm::BoxCollider>().setSize({20, 1, 20});
    }
    Element& item(const wm::Vec3& position, float height) {
        wm::SceneObject& o = engine.createObject("Item");
        o.transform().setPosition(position);
        Element& e = o.addComponent<Element>();
        // Set before the first frame, since that is when the item is placed.
        e.height = height;
        return e;
    }
};

TEST_F(ElementTest, ItemsStandAtTheirHeightAboveTheGroundOrSwitchOff) {
    struct Case {
        const char* what;
        const char* groundLayer;
        wm::Vec3 start;
        float height;
        std::optional<wm::Vec3> placed; // none: switched off
    };
    // A start at 19.5 finds the ground and one at 25 does not, so the reach ends somewhere between
    // them. The item at x = 15 misses because the slab ends at 10.
    const Case cases[] = {
        {"above the ground", "Ground", {0, 5, 0}, 1, wm::Vec3{0, 1, 0}},
        {"custom height", "Ground", {2, 3, -4}, 0.5f, wm::Vec3{2, 0.5f, -4}},
        {"just within reach", "Ground", {1, 19.5f, 1}, 1, wm::Vec3{1, 1, 1}},
        {"too high above it", "Ground", {0, 25, 0}, 1, std::nullopt},
        {"beside it", "Ground", {15, 5, 0}, 1, std::nullopt},
        {"ground on another layer", "Default", {0, 5, 0}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slab(c.groundLayer);
        Element& e = item(c.start, c.height);
        engine.frame(kFrame);
        EXPECT_EQ(e.object().activeSelf(), c.placed.has_value());
        if (c.placed) {
            const wm::Vec3 p = e.transform().position();
            EXPECT_NEAR(glm::distance(p, *c.placed), 0.0f, 1e-3f);
        }
        // Both objects must go before the next case, or its item could land on the old slab.
        for (wm::SceneObject* o : {&e.object(), engine.findObject("Ground")})
            if (o) engine.destroy(*o);
        engine.frame(kFrame);
    }
}

} // namespace
} // namespace wendmoor
