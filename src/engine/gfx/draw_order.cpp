#include "engine/gfx/draw_order.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <tuple>

#include "engine/base/strings.h"
#include "engine/gfx/drawable.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

/// The game's sorting layers, back to front. A layer that is not listed is in front of them all.
class SortingLayers {
public:
    SortingLayers() {
        const auto list = Assets::Find<TextAsset>("sorting_layers");
        if (list) mNames = SplitAny(list->text, {"\n", "\r"}, EmptyFields::Drop);
    }

    std::ptrdiff_t RankOf(const std::string& layer) const {
        return std::ranges::find(mNames, layer) - mNames.begin();
    }

private:
    std::vector<std::string> mNames;
};

/// Layer, order, nearness, and a number that keeps apart the members of groups that tie.
using Place = std::tuple<std::ptrdiff_t, int, float, int>;

Place PlaceOf(const Sorted& sorted, int group) {
    float depth = 0;
    for (const Object* object = &sorted.GetObject(); object; object = object->RawParent()) {
        depth += object->GetTransform().Depth();
    }
    return {World::Current().Get<SortingLayers>().RankOf(sorted.SortingLayer()),
            sorted.SortingOrder(), std::isnan(depth) ? 0 : -depth, group};
}

/// The places of the groups around a drawable, outermost first, and then its own.
std::vector<Place> PathOf(const Drawable& drawable) {
    std::vector<Place> path{PlaceOf(drawable, 0)};
    for (const Object* object = &drawable.GetObject(); object; object = object->RawParent()) {
        const auto group = object->GetComponent<SortingGroup>();
        if (group && group->IsEnabled()) path.push_back(PlaceOf(*group, object->Id()));
    }
    std::ranges::reverse(path);
    return path;
}

}  // namespace

void SortBackToFront(std::vector<Drawable*>& drawables) {
    std::multimap<std::vector<Place>, Drawable*> sorted;
    for (Drawable* drawable : drawables) sorted.emplace(PathOf(*drawable), drawable);
    std::ranges::copy(std::views::values(sorted), drawables.begin());
}

}  // namespace quillmere::engine
