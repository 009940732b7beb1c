#pragma once
/// Gradient: recolours a label or an image with a two-colour linear gradient, left to right
/// (oneColor to twoColor) or bottom to top (twoColor to oneColor). The blend replaces the
/// vertices' colours, the graphic's own tint and alpha included.

#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/VertexHelper.h"

namespace wendmoor {

enum class Direction { Horizontal = 0, Vertical = 1 };

class Gradient : public wm::BaseMeshEffect {
public:
    Direction direction = Direction::Horizontal;
    wm::Color32 oneColor{255, 255, 255, 255};
    wm::Color32 twoColor{0, 0, 0, 255};

    /// Recolours every vertex by its place between the mesh's edges; nothing while the effect
    /// is not active. A mesh with no extent along the direction takes the blend's start colour.
    void modifyMesh(wm::VertexHelper& vh) override;
};

} // namespace wendmoor
