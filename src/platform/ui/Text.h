#pragma once
/// Text: a label of rich text drawn from the interface's glyph atlas.

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>

namespace wm {

class UiFont;
struct Texture;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

/// Draws `text` in `fontSize` canvas units (the em size) in the label's colour, placed in its
/// rectangle by `alignment`. With `supportRichText` the colour, size and bold tags apply
/// (see RichText.h). Lines break at '\n', and with Wrap also where the rectangle ends; the text
/// is never shrunk to fit. `font` names the glyph atlas ("" for the default, kDefaultFontKey).
/// A character the atlas lacks is left out and logged once per label.
class Text : public Graphic {
public:
    static constexpr const char* kDefaultFontKey = "UIFont";

    std::string text;
    AssetKey font;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    void setText(std::string value) { text = std::move(value); }
    /// The font in use, or nullptr when it cannot be loaded.
    const UiFont* currentFont() const;
    /// Uses this font whatever `font` says (tests and tools).
    void setFont(std::shared_ptr<const UiFont> loaded);
    /// The layout for a rectangle (cached while nothing it depends on changed).
    const TextLayoutResult& layout(const UiRect& rect) const;
    /// The characters of the current text the font lacks.
    const std::vector<char32_t>& missingGlyphs(const UiRect& rect) const { return layout(rect).missing; }
    /// Width and height the text needs without wrapping.
    Vec2 preferredSize() const;

    void populateMesh(VertexHelper& vh, const UiRect& rect) const override;
    const Texture* mainTexture() const override;

private:
    void resolve() const;

    mutable std::string resolvedFont_;
    mutable bool resolved_ = false;
    mutable bool fixedFont_ = false;
    mutable std::shared_ptr<const UiFont> font_;
    mutable std::shared_ptr<const Texture> texture_;
    // The cached layout and what it was made from.
    mutable std::vector<StyledChar> chars_;
    mutable TextLayoutResult layout_;
    mutable std::string layoutText_;
    mutable Vec2 layoutSize_{-1, -1};
    mutable float layoutFontSize_ = -1, layoutSpacing_ = -1;
    mutable int layoutFlags_ = -1;
    mutable Color32 layoutColor_;
    mutable const UiFont* layoutFont_ = nullptr;
    mutable bool reported_ = false;
};

} // namespace wm
