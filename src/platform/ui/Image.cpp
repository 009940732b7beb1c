/*
 * Resolves an image's sprite and texture keys to loaded assets and builds its mesh from them. The
 * getters, setNativeSize and populateMesh call resolve before they read the assets, and it returns
 * at once while the keys are unchanged, so the public keys can be assigned directly. The loaded
 * assets are mutable caches, filled from const methods.
 */
#include "platform/ui/Image.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace wm {

void Image::setSprite(const std::string& key) {
    sprite.key = key;
}

void Image::setSprite(std::shared_ptr<const Sprite> loaded) {
    // The key and resolvedSprite_ are set alike, so resolve keeps this sprite and does not load it
    // by key; clearing resolved_ makes it look up the texture anew.
    sprite.key = loaded && loaded->atlas ? makeSpriteKey(loaded->atlas->key(), loaded->name) : std::string();
    resolvedSprite_ = sprite.key;
    sprite_ = std::move(loaded);
    resolvedTexture_.clear();
    texture_.reset();
    resolved_ = false;
}

void Image::resolve() const {
    if (resolved_ && resolvedSprite_ == sprite.key && resolvedTexture_ == texture.key) return;
    AssetDatabase& db = AssetDatabase::instance();
    if (!sprite_ || resolvedSprite_ != sprite.key) {
        resolvedSprite_ = sprite.key;
        sprite_ = sprite.key.empty() ? nullptr : db.loadSprite(sprite.key);
    }
    resolvedTexture_ = texture.key;
    std::string textureKey = texture.key;
    // The atlas texture takes precedence over the image's own texture key.
    if (sprite_ && sprite_->atlas) textureKey = sprite_->atlas->texture();
    texture_ = textureKey.empty() || !db.hasKey(textureKey) ? nullptr : db.load<Texture>(textureKey);
    resolved_ = true;
}

const Sprite* Image::currentSprite() const {
    resolve();
    return sprite_.get();
}

const Texture* Image::mainTexture() const {
    resolve();
    return texture_.get();
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    resolve();
    Vec2 size = rt->sizeDelta;
    if (sprite_)
        size = {sprite_->rect.width, sprite_->rect.height};
    else if (texture_)
        size = {static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
    else
        return;
    // With both anchors at one point the size no longer depends on the parent, and sizeDelta alone
    // sets it.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

void Image::populateMesh(VertexHelper& vh, const UiRect& rect) const {
    resolve();
    const Vec4 uv = sprite_ ? sprite_->uv() : Vec4{0, 0, 1, 1};
    const Color32 color = vertexColor();
    UiRect r = rect;
    if (preserveAspect && sprite_ && type != ImageType::Sliced && r.height > 0) {
        const float want = sprite_->aspect();
        // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves
        // by 50 to centre it.
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / want;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    switch (type) {
    case ImageType::Simple:
        return addSimpleMesh(vh, r, uv, color);
    case ImageType::Sliced: {
        const Vec4 px = sprite_ ? sprite_->border : Vec4{0, 0, 0, 0};
        // Without a sprite the size of 1 avoids a division by zero below.
        const Vec2 size = sprite_ ? Vec2{sprite_->rect.width, sprite_->rect.height} : Vec2{1, 1};
        const Vec4 share{px.x / size.x, px.y / size.y, px.z / size.x, px.w / size.y};
        return addSlicedMesh(vh, r, uv, px * pixelsPerUnitMultiplier, share, color);
    }
    case ImageType::Filled:
        return addFilledMesh(vh, r, uv, {fillMethod, fillAmount, fillOrigin, fillClockwise}, color);
    }
}

} // namespace wm
