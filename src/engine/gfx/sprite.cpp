/*
 * Builds sprites from image files or textures, and atlases from lists of sprite paths. An image's
 * embedded text is parsed into a shape, which is then joined to a texture and a rectangle on it.
 * The shape's scale turns texture pixels into design units, while texture coordinates depend on
 * the rectangle alone. An atlas loads its sprites through the source its own file came from and
 * finds them by lower-case name.
 */
#include "engine/gfx/sprite.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/scene/assets.h"

namespace quillmere::engine {
namespace {

std::vector<float> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> numbers;
    for (const std::string& field : Split(text, ',')) {
        const auto number = TryParseFloat(field);
        // A field that does not parse becomes NaN, so the check below refuses it together with
        // infinities: "1,x" gives 1 and NaN, and throws even though the count of 2 is right.
        numbers.push_back(number.value_or(NAN));
    }
    if (numbers.size() != count ||
        !std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); })) {
        throw ImageError(fmt::format("\"{}\" is not {} number(s)", text, count));
    }
    return numbers;
}

SpriteShape ParseShape(std::string_view text) {
    SpriteShape shape;
    // Items may come in any order, and a repeated key overrides the earlier one. Unknown keys are
    // ignored, and keys left out keep the defaults of SpriteShape.
    for (const std::string& item : Split(text, ';', EmptyFields::Drop)) {
        const std::size_t equals = item.find('=');
        const std::string key = Trim(item.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
        if (key == "border") {
            const auto sides = ParseNumbers(value, 4);
            shape.border = {sides[0], sides[1], sides[2], sides[3]};
        } else if (key == "pivot") {
            const auto pivot = ParseNumbers(value, 2);
            shape.pivot = {pivot[0], pivot[1]};
        } else if (key == "scale") {
            shape.scale = ParseNumbers(value, 1)[0];
        }
    }
    // Size() divides by the scale, so zero would give no finite size and a negative one would flip
    // it.
    if (shape.scale <= 0) throw ImageError("a sprite's scale must be positive");
    return shape;
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect textureRect,
               SpriteShape shape)
    : mName(std::move(name)),
      mTexture(std::move(texture)),
      mTextureRect(textureRect),
      mShape(shape) {}

std::shared_ptr<Sprite> Sprite::Load(AssetFile file) {
    return FromFile(std::move(file.bytes), std::move(file.name));
}

std::shared_ptr<Sprite> Sprite::FromFile(std::string file, std::string name) {
    // The shape has to be read first, because the next line moves the file's bytes into the
    // texture.
    const SpriteShape shape = ParseShape(ReadImageInfo(file).spriteText);
    return FromTexture(Texture::FromFile(std::move(file), std::move(name)), shape);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, SpriteShape shape) {
    if (!texture) return nullptr;
    const Rect whole = Rect::FromCorners({0, 0}, texture->Size());
    return std::make_shared<Sprite>(texture->Name(), texture, whole, shape);
}

Rect Sprite::Uv() const {
    // For a texture 256 pixels wide, a rectangle from x = 64 to 128 gives 0.25 to 0.5.
    return Rect::FromCorners(mTextureRect.Min() / mTexture->Size(),
                             mTextureRect.Max() / mTexture->Size());
}

Vec2 Sprite::Size() const {
    // A rectangle 200 pixels wide at scale 2 is 100 design units wide, which makes one world unit.
    return mTextureRect.Size() / mShape.scale;
}

bool Sprite::HasBorder() const {
    const SpriteBorder& border = mShape.border;
    return border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(AssetFile file) {
    auto atlas = std::make_shared<SpriteAtlas>(file.name);
    for (const std::string& line : Split(file.bytes, '\n')) {
        if (IsBlank(line)) continue;
        auto sprite = file.source.Load<Sprite>(TrimView(line));
        // One missing sprite fails the whole atlas.
        if (!sprite) throw std::runtime_error(fmt::format("no sprite \"{}\"", TrimView(line)));
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    const std::string key = ToLower(sprite->Name());
    // Names that differ only in case share a key, so the sprite added last replaces the earlier
    // one.
    mSprites[key] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = mSprites.find(ToLower(name));
    return found == mSprites.end() ? nullptr : found->second;
}

}  // namespace quillmere::engine
