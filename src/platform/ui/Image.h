#pragma once
/// Image: a sprite of an atlas, a whole texture or a flat colour on an element's rectangle.

#include "platform/assets/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageMesh.h"

#include <memory>
#include <string>

namespace wm {

struct Texture;

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

/// Shows `sprite` (a key "Atlas[sprite]"), else `texture` (a texture key), else flat colour,
/// tinted by the colour. Simple stretches it over the rectangle (keeping its shape inside it
/// with `preserveAspect`); Sliced keeps the sprite's border unstretched; Filled shows the part
/// `fillAmount` of it, cut along a side or swept round the centre.
class Image : public Graphic {
public:
    AssetKey sprite;
    AssetKey texture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Sliced borders are drawn at this many canvas units per sprite pixel.
    float pixelsPerUnitMultiplier = 1;

    /// Shows another sprite by key ("" for none).
    void setSprite(const std::string& key);
    /// Shows a sprite already loaded (kept alive by the image).
    void setSprite(std::shared_ptr<const Sprite> loaded);
    /// The sprite shown, or nullptr (loaded from the asset database on first use).
    const Sprite* currentSprite() const;
    /// Sizes the rectangle to the sprite's pixels (or the texture's).
    void setNativeSize();

    void populateMesh(VertexHelper& vh, const UiRect& rect) const override;
    const Texture* mainTexture() const override;

private:
    /// Loads what the keys name when they changed since the last look.
    void resolve() const;

    mutable std::string resolvedSprite_, resolvedTexture_;
    mutable bool resolved_ = false;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable std::shared_ptr<const Texture> texture_;
};

} // namespace wm
