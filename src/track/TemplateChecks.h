#pragma once
/// The rules the level builder puts on level templates, for the content checks: every template
/// ("Level_<n>", "New/Level_<n>") has a level builder with at least one correct slot (the power
/// ceiling grows from them; with none the run has nothing to fill), a "StartPoint", a road
/// spline and a finish line with both stands.

namespace wm {
class AssetDatabase;
class ContentReport;
} // namespace wm

namespace wendmoor {

void checkLevelTemplates(const wm::AssetDatabase& assets, wm::ContentReport& report);

} // namespace wendmoor
