#pragma once
/// The rules the level builder puts on level templates, for the content checks: every template
/// ("Level_<n>", "New/Level_<n>") has a level builder with at least one correct slot (the power
/// ceiling grows from them; with none the run has nothing to fill), a "StartPoint", a road
/// spline and a finish line with both stands. The run must be able to end: the start point
/// stands on the road where the run begins, and the road passes through the finish line's
/// trigger. Its obstacles must work: a barrel or rocket has its own spline (a SplineFollower
/// naming a SplineComputer) and a child "Root" to move; a wall (ChunkCtrl) has active pieces with colliders
/// below its chunkRoot; a trap hole names its box collider and the road's collider has a gap under it (the
/// road mesh's own full strip closes every hole).

namespace wm {
class AssetDatabase;
class ContentReport;
} // namespace wm

namespace wendmoor {

void checkLevelTemplates(const wm::AssetDatabase& assets, wm::ContentReport& report);

} // namespace wendmoor
