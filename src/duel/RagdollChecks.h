#pragma once
/// The rules on ragdolls, for the content checks. In every prefab a joint (ConeTwistJoint,
/// HingeJoint) stands on an object with a Rigidbody, names as connectedBody another object
/// with one, above it in the tree, and has an axis and limits that make sense (a cone's swing
/// and twist within 0…180°, a hinge's low ≤ high within ±180°). In a character model
/// (assets/Characters) every body but the topmost hangs from another by exactly one joint, so a
/// beaten character falls as one body.

namespace wm {
class AssetDatabase;
class ContentReport;
} // namespace wm

namespace wendmoor {

void checkRagdolls(const wm::AssetDatabase& assets, wm::ContentReport& report);

} // namespace wendmoor
