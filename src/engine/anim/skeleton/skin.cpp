#include "engine/anim/skeleton/skin.h"

#include "engine/base/log.h"
#include "engine/gfx/sprite.h"

namespace quillmere::engine {
namespace {

using Pixel = glm::ivec2;

/// The visible part of one sprite, and its place in the atlas. Pixels count from the top left.
struct Cutout {
    const Sprite* sprite;
    Bitmap pixels;
    /// Where it was in the sprite's texture.
    Pixel source;
    std::optional<Pixel> destination;
};

void CopyBlock(const Bitmap& from, Pixel source, Bitmap& to, Pixel destination, Pixel size) {
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(&from.At(source.x, source.y + y), size.x,
                    &to.At(destination.x, destination.y + y));
    }
}

Cutout Cut(const Sprite& sprite) {
    const Bitmap whole = sprite.GetTexture()->Read();
    const Rect rect = sprite.TextureRect();
    const Pixel first = glm::max(Pixel(rect.x, whole.height - rect.Max().y), 0);
    const Pixel end = glm::min(first + Pixel(rect.Size()), Pixel(whole.width, whole.height));
    Pixel min = end - 1;
    Pixel max = first;
    for (int y = first.y; y < end.y; ++y) {
        const Color32* row = &whole.At(0, y);
        const auto isVisible = [row](int x) { return row[x].a > 0; };
        int left = first.x;
        int right = end.x - 1;
        while (left <= right && !isVisible(left)) ++left;
        if (left > right) continue;
        while (!isVisible(right)) --right;
        min = glm::min(min, Pixel(left, y));
        max = glm::max(max, Pixel(right, y));
    }
    // One clear pixel stays all round, for the edge to fade into.
    min = glm::max(glm::min(min, max) - 1, first);
    const Pixel size = glm::min(max + 2, end) - min;
    Cutout cutout{&sprite, Bitmap(size.x, size.y), min};
    CopyBlock(whole, min, cutout.pixels, Pixel(0), size);
    return cutout;
}

/// The lowest free row under each stretch of a sheet's columns, left to right.
class Skyline {
public:
    explicit Skyline(int width) : mSpans{{0, width, 0}} {}

    /// The lowest place for a block of that size, and the leftmost of those; none if it is
    /// too wide or would rise above `maxTop`. The padding on its right must be free as well,
    /// or a neighbour would lose its own padding, and `Raise` would lower the neighbour's columns.
    std::optional<Pixel> Find(Pixel size, int padding, int maxTop) const {
        std::optional<Pixel> best;
        const int width = mSpans.back().x + mSpans.back().width;
        for (auto first = mSpans.begin(); first != mSpans.end(); ++first) {
            if (first->x + size.x > width) break;
            const int end = std::min(first->x + size.x + padding, width);
            int top = 0;
            for (auto span = first; span != mSpans.end() && span->x < end; ++span) {
                top = std::max(top, span->top);
            }
            if (top + size.y <= maxTop && (!best || top < best->y)) best = Pixel(first->x, top);
        }
        return best;
    }

    /// The columns from `from` to `to` are taken up to `top`.
    void Raise(int from, int to, int top) {
        std::vector<Span> spans;
        for (const Span& span : mSpans) {
            const int end = std::min(span.x + span.width, from);
            if (span.x < end) spans.push_back({span.x, end - span.x, span.top});
        }
        spans.push_back({from, to - from, top});
        for (const Span& span : mSpans) {
            const int start = std::max(span.x, to);
            const int end = span.x + span.width;
            if (start < end) spans.push_back({start, end - start, span.top});
        }
        mSpans = std::move(spans);
    }

private:
    struct Span {
        int x, width, top;
    };
    std::vector<Span> mSpans;
};

/// Places the tallest cutouts first, each as low as it goes on a sheet `width` wide, and
/// returns the size that they take up. Those that do not fit get no destination.
Pixel Place(std::vector<Cutout>& cutouts, int width, int maxSide, int padding) {
    Skyline skyline(width);
    Pixel extent(0);
    for (Cutout& cutout : cutouts) {
        const Pixel size(cutout.pixels.width, cutout.pixels.height);
        cutout.destination = skyline.Find(size, padding, maxSide);
        if (!cutout.destination) continue;
        const Pixel at = *cutout.destination;
        skyline.Raise(at.x, std::min(at.x + size.x + padding, width), at.y + size.y + padding);
        extent = glm::max(extent, at + size);
    }
    return extent;
}

/// Places the cutouts on the sheet of least area that holds the most of them, since the atlas
/// stays in memory for as long as the figure is shown. Returns its size.
Pixel Arrange(std::vector<Cutout>& cutouts, int maxSide, int padding) {
    std::ranges::stable_sort(cutouts, std::greater(),
                             [](const Cutout& cutout) { return cutout.pixels.height; });
    const auto placedArea = [&] {
        std::int64_t area = 0;
        for (const Cutout& cutout : cutouts) {
            const std::int64_t size = std::int64_t{cutout.pixels.width} * cutout.pixels.height;
            if (cutout.destination) area += size;
        }
        return area;
    };
    // Widths a step apart are enough: the sheet is about as wide as its widest row anyway.
    constexpr int kWidthStep = 16;
    int widest = 1;
    std::int64_t row = 0;
    for (const Cutout& cutout : cutouts) {
        widest = std::max(widest, cutout.pixels.width);
        row += cutout.pixels.width + padding;
    }
    std::optional<int> bestWidth;
    std::int64_t bestPlaced = 0;
    std::int64_t bestArea = 0;
    for (int width = std::min(widest, maxSide);; width = std::min(width + kWidthStep, maxSide)) {
        const Pixel size = Place(cutouts, width, maxSide, padding);
        const std::int64_t placed = placedArea();
        const std::int64_t area = std::int64_t{size.x} * size.y;
        if (!bestWidth || placed > bestPlaced || (placed == bestPlaced && area < bestArea)) {
            bestWidth = width;
            bestPlaced = placed;
            bestArea = area;
        }
        // A sheet that holds them all in one row is as wide as any needs to be.
        if (width == maxSide || width >= row) break;
    }
    const Pixel extent = Place(cutouts, *bestWidth, maxSide, padding);
    std::erase_if(cutouts, [](const Cutout& cutout) { return !cutout.destination; });
    return extent;
}

std::shared_ptr<Sprite> SpriteInAtlas(const Cutout& cutout, const std::shared_ptr<Texture>& atlas) {
    const Sprite& original = *cutout.sprite;
    const Vec2 size(cutout.pixels.width, cutout.pixels.height);
    const auto lowerLeft = [&](Pixel topLeft, const Texture& texture) {
        return Vec2(topLeft.x, texture.Height() - topLeft.y - cutout.pixels.height);
    };
    const Rect rect = original.TextureRect();
    const Vec2 pivot = rect.Min() + original.Pivot() * rect.Size();
    const Vec2 corner = lowerLeft(*cutout.destination, *atlas);
    const SpriteShape shape{
        .pivot = (pivot - lowerLeft(cutout.source, *original.GetTexture())) / size,
        .scale = original.Scale()};
    return std::make_shared<Sprite>(original.Name(), atlas,
                                    Rect::FromCorners(corner, corner + size), shape);
}

}  // namespace

std::shared_ptr<const Attachment> Skin::GetAttachment(int slotIndex,
                                                      const std::string& keyName) const {
    const auto entry = mEntries.find({slotIndex, keyName});
    return entry == mEntries.end() ? nullptr : entry->second;
}

void Skin::SetAttachment(int slotIndex, std::string keyName,
                         std::shared_ptr<const Attachment> value) {
    if (value) mEntries[{slotIndex, std::move(keyName)}] = std::move(value);
    ++mRevision;
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [entry, value] : other.mEntries) {
        SetAttachment(entry.slotIndex, entry.keyName, value);
    }
}

void Skin::Clear() {
    mEntries.clear();
    ++mRevision;
}

RepackedSkin RepackSkin(const Skin& skin, std::string name, int maxSide, int padding) {
    RepackedSkin result{std::make_shared<Skin>(name)};
    result.skin->AddSkin(skin);

    std::vector<Cutout> cutouts;
    for (const auto& [entry, attachment] : skin.Entries()) {
        const Sprite* sprite = attachment->sprite.get();
        if (!sprite || std::ranges::count(cutouts, sprite, &Cutout::sprite) > 0) continue;
        Contain([&] { cutouts.push_back(Cut(*sprite)); });
    }
    const Pixel size = Arrange(cutouts, std::min(maxSide, kMaxImageSide), padding);
    if (cutouts.empty()) return result;

    Bitmap sheet(size.x, size.y);
    for (Cutout& cutout : cutouts) {
        Bitmap& pixels = cutout.pixels;
        CopyBlock(pixels, Pixel(0), sheet, *cutout.destination, {pixels.width, pixels.height});
        // Only its size is needed from here on.
        pixels.pixels = std::vector<Color32>();
    }
    result.atlas = Texture::FromBitmap(std::move(sheet), std::move(name));

    for (const auto& [entry, attachment] : skin.Entries()) {
        const auto cutout = std::ranges::find(cutouts, attachment->sprite.get(), &Cutout::sprite);
        if (cutout == cutouts.end()) continue;
        auto moved = std::make_shared<Attachment>(*attachment);
        moved->sprite = SpriteInAtlas(*cutout, result.atlas);
        result.skin->SetAttachment(entry.slotIndex, entry.keyName, std::move(moved));
    }
    return result;
}

}  // namespace quillmere::engine
