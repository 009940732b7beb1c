/*
 * Sorts each batch of contact manifolds by the join serials of the two colliders, then lets
 * Bullet's solver run on the sorted list. Bodies and constraints pass through in the order they
 * came. The two member vectors are scratch space, cleared on each call and kept for their
 * capacity, so one solver must not run two groups at once.
 */
#include "platform/physics/OrderedSolver.h"

#include "platform/physics/BulletEntries.h"

#include <algorithm>

namespace wm::physics {
namespace {

// Objects without an entry get 0 and so sort ahead of higher serials.
std::uint64_t serialOf(const btCollisionObject* object) {
    const ColliderEntry* entry = entryOf(object);
    return entry ? entry->serial : 0;
}

constexpr int kBodyRoom = 256;
constexpr int kContactRoom = 1024;
constexpr int kManifoldRoom = 512;

} // namespace

OrderedSolver::OrderedSolver() {
    keyed_.reserve(kManifoldRoom);
    sorted_.reserve(kManifoldRoom);
    m_tmpSolverBodyPool.reserve(kBodyRoom);
    m_tmpSolverContactConstraintPool.reserve(kContactRoom);
    // Twice the contact room, since Bullet may add two friction rows per contact.
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContactRoom);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(kContactRoom);
    m_tmpSolverNonContactConstraintPool.reserve(kBodyRoom);
    m_orderTmpConstraintPool.reserve(kContactRoom);
    m_orderFrictionConstraintPool.reserve(2 * kContactRoom);
    m_orderNonContactConstraintPool.reserve(kBodyRoom);
    m_tmpConstraintSizesPool.reserve(kBodyRoom);
}

btScalar OrderedSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                   btPersistentManifold** manifolds, int numManifolds,
                                   btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
    keyed_.clear();
    for (int i = 0; i < numManifolds; ++i) {
        const std::uint64_t a = serialOf(manifolds[i]->getBody0());
        const std::uint64_t b = serialOf(manifolds[i]->getBody1());
        // Ordering the two serials makes the key independent of which body Bullet lists first: (7,
        // 3) and (3, 7) both become low 3, high 7.
        keyed_.push_back({std::min(a, b), std::max(a, b), i, manifolds[i]});
    }
    // Two manifolds of one pair keep the order they came in.
    std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& x, const Keyed& y) {
        if (x.low != y.low) return x.low < y.low;
        if (x.high != y.high) return x.high < y.high;
        // std::sort is not stable, so the incoming index has to break the tie.
        return x.index < y.index;
    });
    sorted_.clear();
    for (const Keyed& k : keyed_)
        sorted_.push_back(k.manifold);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, sorted_.data(), numManifolds,
                                                           constraints, numConstraints, info, debugDrawer,
                                                           dispatcher);
}

} // namespace wm::physics
