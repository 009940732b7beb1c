#pragma once
/// TemplatePreview: a level template loaded from the content the way the game loads it (the
/// asset catalog, the game's components), read into a plan and drawn.

#include "LevelPreview.h"

#include <optional>
#include <string>
#include <vector>

namespace wendmoor::preview {

/// The keys of every level template in the catalog of the current content root: "Level_<n>"
/// in level order, then "New/Level_<n>", then the test levels ("Test_…").
std::vector<std::string> templateKeys();

/// The file name a template's preview is written to: its key with '/' as '_', and ".png".
std::string previewFileName(const std::string& key);

/// The font the previews are labelled with (the interface font's package); "" when absent.
std::string defaultPreviewFont();

/// Loads the keyed template into an engine of its own and draws it. The content root of
/// wm::AssetDatabase must be set. `error` names the key and the problem when there is no picture.
std::optional<wm::gl::Image> previewTemplate(const std::string& key, const PreviewStyle& style,
                                             std::string& error);

/// The plan alone, for checks.
std::optional<LevelPlan> planTemplate(const std::string& key, std::string& error);

} // namespace wendmoor::preview
