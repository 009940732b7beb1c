#pragma once
/// OrderedSolver: Bullet's sequential impulse solver, handed the contact manifolds in join order
/// of the colliders they touch. Internal to the physics module.

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <vector>

namespace wm::physics {

/// The solver visits contacts one after another, so the order decides the result. Bullet's own
/// order follows the history of its pair cache and broadphase tree (when a pair was found, which
/// pair was freed before it), bookkeeping no game rule should hang on: sorting by the colliders'
/// join serials makes a trajectory depend only on the scene and its inputs.
class OrderedSolver : public btSequentialImpulseConstraintSolver {
public:
    /// With room for the contacts of a busy frame (a wall's pieces landing on the road), so that
    /// a frame with more contacts than any before it allocates nothing.
    OrderedSolver();

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

private:
    struct Keyed {
        std::uint64_t low;
        std::uint64_t high;
        int index;
        btPersistentManifold* manifold;
    };
    std::vector<Keyed> keyed_;
    std::vector<btPersistentManifold*> sorted_;
};

} // namespace wm::physics
