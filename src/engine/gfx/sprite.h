#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/gfx/texture.h"

namespace quillmere::engine {

/// Design units in one unit of the world.
inline constexpr float kPixelsPerUnit = 100.0f;

/// The margins of a sliced picture that do not stretch, in design units.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// How a sprite sits on its texture.
struct SpriteShape {
    SpriteBorder border;
    /// In fractions of the sprite, from its lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// Texture pixels in one design unit: art may be packed finer or coarser than it is laid out.
    float scale = 1;
};

/// A part of a texture, with a size in design units (the pixels of the 720 x 1280 reference).
class Sprite {
public:
    static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg"};
    static std::shared_ptr<Sprite> Load(AssetFile file);

    /// From a PNG or JPEG file. The shape comes from the PNG text chunk "sprite", which reads
    /// "border=L,B,R,T;pivot=X,Y;scale=S" with every item optional. Throws `ImageError`.
    static std::shared_ptr<Sprite> FromFile(std::string file, std::string name = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               SpriteShape shape = {});

    /// `textureRect` is in texture pixels from the lower-left corner.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect textureRect, SpriteShape shape);

    const std::string& Name() const { return mName; }
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    Rect TextureRect() const { return mTextureRect; }
    Rect Uv() const;

    /// The native size on a canvas. Lay out by this, not by the size of the texture.
    Vec2 Size() const;
    Vec2 WorldSize() const { return Size() / kPixelsPerUnit; }
    Vec2 Pivot() const { return mShape.pivot; }
    const SpriteBorder& Border() const { return mShape.border; }
    bool HasBorder() const;
    float Scale() const { return mShape.scale; }

private:
    std::string mName;
    std::shared_ptr<Texture> mTexture;
    Rect mTextureRect;
    SpriteShape mShape;
};

/// A named set of sprites. Its file lists them, one path a line.
class SpriteAtlas {
public:
    static constexpr std::string_view kExtensions[] = {".atlas"};
    static std::shared_ptr<SpriteAtlas> Load(AssetFile file);

    explicit SpriteAtlas(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    void Add(std::shared_ptr<Sprite> sprite);
    /// By name in any case; none when there is no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::size_t Count() const { return mSprites.size(); }

private:
    std::string mName;
    std::map<std::string, std::shared_ptr<Sprite>> mSprites;
};

}  // namespace quillmere::engine
