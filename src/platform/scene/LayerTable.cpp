/*
 * Keeps a fixed array of layer names and turns names into indices and bit masks. Lookups scan the
 * array, so renaming a layer through setName affects later lookups and leaves masks already built
 * unchanged.
 */
#include "platform/scene/LayerTable.h"

#include "platform/log/Log.h"

namespace wm {

LayerTable::LayerTable() {
    reset();
}

LayerTable& LayerTable::global() {
    static LayerTable table;
    return table;
}

void LayerTable::reset() {
    for (std::string& n : names_)
        n.clear();
    names_[0] = "Default";
    names_[8] = "Ground";
    names_[9] = "Player";
    names_[10] = "Enemy";
}

int LayerTable::nameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        // When two layers share a name, the lower index wins.
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::layerToName(int layer) const {
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return names_[static_cast<std::size_t>(layer)];
}

void LayerTable::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        log::error("layer {} does not exist (layers are 0 to {})", layer, kLayerCount - 1);
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerTable::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view name : names) {
        const int layer = nameToLayer(name);
        if (layer < 0) {
            log::warning("layer \"{}\" is not defined", name);
            continue;
        }
        // With the default names, Ground and Enemy give 0x100 | 0x400 = 0x500.
        m |= bit(layer);
    }
    return m;
}

} // namespace wm
