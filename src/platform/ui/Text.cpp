/*
 * Turns a label's string into a mesh and keeps the result for as long as its inputs stay the same.
 * Both populateMesh and missingGlyphs go through layout, which first resolves the font, then
 * compares the public fields with the copies saved at the last layout. Plain writes to those
 * fields are therefore enough: the next call notices them. The cache lives in mutable members, so
 * even const methods write to it.
 */
#include "platform/ui/Text.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiFont.h"

#include <fmt/format.h>

namespace wm {
namespace {
/// The object's path from its root, for messages.
std::string pathOf(const SceneObject& o) {
    // Each parent's name goes in front, giving for example "Canvas/Menu/Label".
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}
} // namespace

void Text::resolve() const {
    // The resolved_ flag is needed because an empty key equals the initial resolvedFont_ and would
    // look already resolved. A key that was not found is remembered too, and is not looked up
    // again until `font` changes.
    if (fixedFont_ || (resolved_ && resolvedFont_ == font.key)) return;
    resolvedFont_ = font.key;
    resolved_ = true;
    AssetDatabase& db = AssetDatabase::instance();
    const std::string key = font.key.empty() ? kDefaultFontKey : font.key;
    font_ = db.hasKey(key) ? db.load<UiFont>(key) : nullptr;
    texture_ = font_ && db.hasKey(font_->texture()) ? db.load<Texture>(font_->texture()) : nullptr;
}

const UiFont* Text::currentFont() const {
    resolve();
    return font_.get();
}

void Text::setFont(std::shared_ptr<const UiFont> loaded) {
    // From here on resolve returns early, so later changes to `font` have no effect.
    fixedFont_ = true;
    font_ = std::move(loaded);
    AssetDatabase& db = AssetDatabase::instance();
    texture_ = font_ && db.hasKey(font_->texture()) ? db.load<Texture>(font_->texture()) : nullptr;
}

const Texture* Text::mainTexture() const {
    resolve();
    return texture_.get();
}

const TextLayoutResult& Text::layout(const UiRect& rect) const {
    resolve();
    // Packs three settings into one number: wrap in bit 0, rich text in bit 1, alignment above
    // them. MiddleCenter (4) with both on gives 4 * 4 + 2 + 1 = 19. The initial layoutFlags_ of -1
    // matches no combination, which forces the first layout.
    const int flags = static_cast<int>(alignment) * 4 + (supportRichText ? 2 : 0) +
                      (horizontalOverflow == HorizontalWrapMode::Wrap ? 1 : 0);
    const Color32 color = vertexColor();
    // Only the rectangle's size is compared, so a label that merely moves keeps its layout. The
    // string comparison comes last and runs only when the rest matches.
    if (font_.get() == layoutFont_ && rect.size() == layoutSize_ && fontSize == layoutFontSize_ &&
        lineSpacing == layoutSpacing_ && flags == layoutFlags_ && color == layoutColor_ &&
        text == layoutText_) {
        return layout_;
    }
    layoutFont_ = font_.get();
    layoutSize_ = rect.size();
    layoutFontSize_ = fontSize;
    layoutSpacing_ = lineSpacing;
    layoutFlags_ = flags;
    layoutColor_ = color;
    layoutText_ = text;
    layout_.clear();
    if (!font_) return layout_;
    parseRichText(text, supportRichText, fontSize, color, chars_);
    // Laid out at the origin; the mesh shifts it to wherever the rectangle is.
    layoutText(chars_, *font_, {0, 0, rect.width, rect.height},
               {alignment, lineSpacing, horizontalOverflow == HorizontalWrapMode::Wrap}, layout_);
    // The flag is never reset, so a later text or font logs nothing more.
    if (!layout_.missing.empty() && !reported_) {
        reported_ = true;
        std::string codes;
        for (char32_t c : layout_.missing)
            codes += fmt::format(" U+{:04X}", static_cast<std::uint32_t>(c));
        log::warning("{}: the font {} has no glyph for{}", pathOf(object()),
                     font_->key().empty() ? "in use" : font_->key(), codes);
    }
    return layout_;
}

Vec2 Text::preferredSize() const {
    resolve();
    if (!font_) return {0, 0};
    std::vector<StyledChar> chars;
    parseRichText(text, supportRichText, fontSize, vertexColor(), chars);
    TextLayoutResult result;
    // With wrapping off the size does not depend on the rectangle, so the huge one is only a
    // placeholder. Local buffers leave the cached layout untouched.
    layoutText(chars, *font_, {0, 0, 1e9f, 1e9f}, {alignment, lineSpacing, false}, result);
    return result.size;
}

void Text::populateMesh(VertexHelper& vh, const UiRect& rect) const {
    const TextLayoutResult& l = layout(rect);
    const Vec2 at = rect.min();
    // Bold is the glyph drawn twice, a little apart.
    const float boldShift = fontSize * 0.04f;
    for (const TextQuad& q : l.quads) {
        vh.addQuad(at + q.min, at + q.max, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.w}, q.color);
        if (q.bold)
            vh.addQuad(at + q.min + Vec2{boldShift, 0}, at + q.max + Vec2{boldShift, 0}, {q.uv.x, q.uv.y},
                       {q.uv.z, q.uv.w}, q.color);
    }
}

} // namespace wm
