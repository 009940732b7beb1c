#pragma once
/// The content checks of `--validate-content`: every keyed asset and prefab of the content
/// folder the asset database points at, every reference they make, and every built-in JSON
/// document. Each problem goes into the report with its file and place.

namespace wm {
class ContentReport;
}

namespace wendmoor {

/// Registers the component types content may author (those the checks build prefabs with).
void registerContentComponents();

/// Runs every check on the content of wm::AssetDatabase::instance().
void runContentChecks(wm::ContentReport& report);

} // namespace wendmoor
