#pragma once
/// LayerTable: the names of the 32 object layers, and masks built from them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wm {

/// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;
/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// Maps layer indices 0…31 to names. Layer 0 is "Default"; the game's own layers ("Ground",
/// "Player", "Enemy") have defaults that content may rename. Queries take masks built here.
class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    /// The table with the default names.
    LayerTable();

    /// The table the game and its content use.
    static LayerTable& global();

    /// The layer with this name, or −1 when no layer has it.
    int nameToLayer(std::string_view name) const;
    /// The name of a layer ("" for an unnamed or out-of-range layer).
    const std::string& layerToName(int layer) const;
    /// Names (or, with "", unnames) a layer; out-of-range indices are logged and ignored.
    void setName(int layer, std::string name);
    /// Restores the default names.
    void reset();

    /// The mask of the named layers; unknown names are logged and add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;
    /// The mask of one layer index (0 for an index outside 0…31).
    static LayerMask bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
    }
    /// Whether `mask` contains `layer`.
    static bool contains(LayerMask mask, int layer) { return (mask & bit(layer)) != 0; }

private:
    std::array<std::string, kLayerCount> names_;
};

} // namespace wm
