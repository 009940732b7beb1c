// Prefab and scene documents on any bytes, built with every component type the game registers
// against the shipped catalog: a document either builds (and its components awaken) or is
// refused with a report, never anything else.

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "stage/ContentChecks.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::log::setEcho(false);
    wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content");
    wendmoor::registerContentComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    wm::Engine engine;
    const wm::Prefab prefab(std::move(doc), "Fuzz", "fuzz.prefab.json");
    wm::PrefabInstantiator builder(engine, wm::AssetDatabase::instance(), wm::ComponentRegistry::global(),
                                   wm::LayerTable::global());
    wm::ContentReport report;
    if (prefab.isScene())
        builder.buildScene(prefab, report);
    else
        builder.instantiate(prefab, {}, report);
    return 0;
}
