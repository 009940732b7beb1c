/*
 * Decides which collider pairs are worth testing, in two stages. wantsPair settles whether the
 * broadphase keeps a pair, and unheard tells whether a kept trigger pair can go untested for now.
 * Both may call listens, which scans an object's components, so the cheaper flag tests come first.
 */
#include "platform/physics/PairFilter.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace wm::physics {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return wantsPair(entryOf(proxy0), entryOf(proxy1));
}

bool PairFilter::listens(const ColliderEntry& entry) {
    for (const auto& c : entry.sceneObject().components()) {
        if (c->listensToTriggers()) return true;
    }
    return false;
}

bool PairFilter::wantsPair(const ColliderEntry* a, const ColliderEntry* b) {
    if (!a || !b || a->unsimulated || b->unsimulated) return false;
    if (&a->sceneObject() == &b->sceneObject()) return false;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    // Colliders outside a character have a null root, so without the first test two of them would
    // look like parts of one character.
    if (a->characterRoot && a->characterRoot == b->characterRoot) return false;
    if (a->motion == Motion::Character && inHierarchyOf(*a, *b)) return false;
    if (b->motion == Motion::Character && inHierarchyOf(*b, *a)) return false;
    if (a->trigger || b->trigger) {
        // An enter only reaches the components of the two objects: with a static shape on
        // one side, a pair nobody would hear of costs a contact test every step for nothing.
        const bool withStatic = a->motion == Motion::Static || b->motion == Motion::Static;
        return !withStatic || listens(*a) || listens(*b);
    }
    // Reached only when neither side is a trigger; a character against a static shape gives false
    // here.
    return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
}

bool PairFilter::unheard(const ColliderEntry& a, const ColliderEntry& b) {
    const bool aLogged = a.trigger && a.collider->entersOnlyLogged();
    const bool bLogged = b.trigger && b.collider->entersOnlyLogged();
    if (!aLogged && !bLogged) return false;
    if (log::debugHeard()) return false;
    // Each side must be a logged-only trigger or an object without listeners; a listener on a
    // plain side keeps the test alive.
    return (aLogged || !listens(a)) && (bLogged || !listens(b));
}

} // namespace wm::physics
