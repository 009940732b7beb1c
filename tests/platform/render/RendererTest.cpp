/*
 * Checks how renderers keep shared materials apart from their own copies, and when they are
 * visible and how large. Setting shared materials fills the slots; asking for a slot's material,
 * or setting a float, gives the renderer a private copy that it draws from then on. The shared
 * original must stay as it was, since other renderers may draw it too. The last test follows a box
 * through being disabled, deactivated, moved, scaled and emptied.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

// Filled while still mutable, then handed out as const, so a test cannot change a shared material
// by accident.
std::shared_ptr<const Material> skin(const std::string& name, float control) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->setFloat("_Control", control);
    return m;
}

class RendererTest : public testing::Test {
protected:
    Engine engine;
    // The order of the members matters: the engine creates the body, and the body creates the
    // renderer.
    SceneObject& body = engine.createObject("ElementSkin");
    SkinnedMeshRenderer& smr = body.addComponent<SkinnedMeshRenderer>();
};

TEST_F(RendererTest, SkinSwapKeepsTheArrayLengthWithEmptyEntries) {
    smr.setSharedMaterials({skin("Base", 0.5f), skin("Detail", 0.5f), skin("Eyes", 0.5f)});
    const auto fire = skin("Element_Skin_Material_Fire_Old", 0.3f);

    // The skin swap: a new array as long as the current one, only its first entry set.
    std::vector<std::shared_ptr<const Material>> swapped(smr.sharedMaterials().size());
    swapped[0] = fire;
    smr.setSharedMaterials(swapped);
    // Asking for materials makes the own copies, so the 0 goes into a copy of fire. Slots 1 and 2
    // hold null, hence the check.
    for (Material* m : smr.materials()) {
        if (m) m->setFloat("_Control", 0);
    }

    ASSERT_EQ(smr.materialCount(), 3u);
    EXPECT_EQ(smr.sharedMaterials()[0], fire);
    EXPECT_EQ(smr.sharedMaterial(1), nullptr);
    EXPECT_EQ(smr.materials()[2], nullptr) << "an empty slot stays empty";
    EXPECT_FLOAT_EQ(smr.drawnMaterial(0)->getFloat("_Control"), 0);
    EXPECT_FLOAT_EQ(fire->getFloat("_Control"), 0.3f) << "the loaded material is never changed";
}

TEST_F(RendererTest, OwnCopiesKeepRenderersApart) {
    const auto shared = skin("Shared", 0);
    SkinnedMeshRenderer& other = engine.createObject("ElementSkinPro").addComponent<SkinnedMeshRenderer>();
    smr.setSharedMaterials({shared});
    other.setSharedMaterials({shared});

    smr.setFloat("_Control", 0.8f);
    EXPECT_FLOAT_EQ(smr.drawnMaterial(0)->getFloat("_Control"), 0.8f);
    EXPECT_FLOAT_EQ(other.drawnMaterial(0)->getFloat("_Control"), 0)
        << "the other renderer draws the shared one";
    // The same pointer, not just an equal value: a renderer that was never written to makes no
    // copy.
    EXPECT_EQ(other.drawnMaterial(0), shared.get());

    Material* copy = smr.material(0);
    EXPECT_EQ(smr.material(0), copy) << "one copy per slot";
    smr.setFloat("_Control", 1.1f);
    // The second write goes into the copy that already exists, so a pointer taken earlier sees
    // 1.1.
    EXPECT_FLOAT_EQ(copy->getFloat("_Control"), 1.1f);

    smr.setMaterial(0, skin("Replaced", 0.25f));
    EXPECT_FLOAT_EQ(smr.drawnMaterial(0)->getFloat("_Control"), 0.25f) << "a new material drops the old copy";
    // An index past the last slot gives null.
    EXPECT_EQ(smr.material(7), nullptr);
}

TEST_F(RendererTest, VisibilityShadowsAndWorldBounds) {
    MeshRenderer& crate = engine.createObject("Crate").addComponent<MeshRenderer>();
    EXPECT_FALSE(crate.isVisible()) << "nothing to draw without a mesh";
    crate.setPrimitive(PrimitiveType::Box);
    EXPECT_TRUE(crate.isVisible());
    // Visibility needs a mesh, an enabled component and an active object; each is taken away
    // alone.
    crate.setEnabled(false);
    EXPECT_FALSE(crate.isVisible());
    crate.setEnabled(true);
    crate.object().setActive(false);
    EXPECT_FALSE(crate.isVisible());
    crate.object().setActive(true);
    EXPECT_TRUE(crate.castShadows);

    crate.transform().setPosition({10, 0, 0});
    crate.transform().setLocalScale({2, 4, 2});
    // The unit box scaled by (2, 4, 2) has exactly that size, centred on the object's position.
    const Bounds b = crate.worldBounds();
    EXPECT_EQ(b.center(), Vec3(10, 0, 0));
    EXPECT_EQ(b.size(), Vec3(2, 4, 2));
    crate.setPrimitive(PrimitiveType::None);
    EXPECT_TRUE(crate.worldBounds().empty);
}

} // namespace
} // namespace wm
