#pragma once
/// IrisHole: turns an image that fills the view into an iris around a round hole whose size
/// follows the object's scale: closed (no hole) at scale 1, open (the hole reaches past the
/// rectangle's corners) at `openScale`. The rest of the rectangle, and everything the scale
/// grows it to, stays covered. A thin rim in `rim` edges the hole.

#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/VertexHelper.h"

namespace wendmoor {

class IrisHole : public wm::BaseMeshEffect {
public:
    float openScale = 25;
    wm::Color32 rim{255, 198, 61, 255};
    /// Rim width in the rectangle's units at scale 1.
    float rimWidth = 10;

    void modifyMesh(wm::VertexHelper& vh) override;

    /// The hole's radius in the rectangle's own units for a rectangle of half-diagonal
    /// `halfDiagonal` shown at `scale`: 0 at scale 1 and below, the half-diagonal on screen at
    /// openScale and above.
    static float holeRadius(float halfDiagonal, float scale, float openScale);
};

} // namespace wendmoor
