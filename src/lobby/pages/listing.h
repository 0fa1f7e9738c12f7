#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/fwd.h"
#include "records/content/title_data.h"

/// What the lobby's lists have in common.
namespace quillmere::lobby {

class PrePoster;

/// A copy of one of the lobby's group, banner and poster templates, as the last child of `parent`.
engine::Ref<engine::Object> CreateItem(std::string_view name, engine::Ref<engine::Object> parent);
/// It is hidden: fill it, then show it.
engine::Ref<PrePoster> CreatePoster(std::string_view name, engine::Ref<engine::Object> parent);
/// The poster at that place of `content`, or a new one at its end.
engine::Ref<PrePoster> ReusePoster(std::string_view name, engine::Ref<engine::Object> content,
                                   int index);
void HidePosters(const engine::Object& content);

/// Null for a title that is unknown, switched off or not yet released.
records::Ptr<records::TitleData> ListedTitle(int seqTitle);
/// Newest first.
records::List<records::TitleData> StartedTitles();
/// The latest favourite first.
records::List<records::TitleData> FavoriteTitles();

}  // namespace quillmere::lobby
