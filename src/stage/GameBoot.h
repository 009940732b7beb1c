#pragma once
/// Starting the game in an engine: every component type content may author is registered, the
/// scenes of the catalog are made loadable, and the boot scene is asked for.

#include <string>

namespace wm {
class ComponentRegistry;
class Engine;
} // namespace wm

namespace wendmoor {

/// The stage controller, the transition mask and the boot scene's controller.
void registerFlowComponents(wm::ComponentRegistry& registry);

/// Registers every component (runtime and game) with the global registry, registers the
/// catalog's scenes with `engine`, makes it current and loads `firstScene`. False, with a log
/// line, when the content has no such scene.
bool bootGame(wm::Engine& engine, const std::string& firstScene = "Boot");

} // namespace wendmoor
