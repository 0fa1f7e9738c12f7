/*
 * Picks an icon's name from a reward's type and item id, then finds the sprite of that name.
 */
#include "core/scene/ui_control_manager.h"
#include "engine/base/numbers.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "records/commerce/wealth_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::core {
namespace {

std::string RewardIconName(std::string_view type, std::string_view itemId) {
    // The first match wins, so the order counts: a type holding both GEM and DRESS gets the gem.
    // COLLECTION, DATE and SPINOFF must match whole, so `DATE_1` falls through to the package box.
    const auto holds = [type](std::string_view word) { return type.find(word) != type.npos; };
    if (type == "NONE") return "img_post";
    if (type == "GOOD" || holds("GEM")) return "img_gem1";
    if (holds("DRESS")) return "img_costume";
    if (type == "COLLECTION") return "img_collection";
    if (type == "DATE") return "img_date";
    if (type == "SPINOFF") return "img_spinoff";
    // An id that is not a number, or that no goods carry, also ends at the package box.
    if (const auto tid = engine::TryParseLong(itemId); tid && holds("GOODS")) {
        for (const auto& goods : session::CacheDataManager::Instance().itemGoodsData) {
            if (goods && goods->tid == *tid) return goods->icon_thumnail;
        }
    }
    return "img_package_box";
}

}  // namespace

std::shared_ptr<engine::Sprite> UIControlManager::GetGiftReward(std::string_view type,
                                                                std::string_view itemId) {
    return GetGiftRewardAsset(RewardIconName(type, itemId));
}

std::shared_ptr<engine::Sprite> UIControlManager::GetGiftRewardAsset(std::string_view imageName) {
    // Goods with no thumbnail name give an empty name here, which yields null without a lookup.
    return imageName.empty() ? nullptr : engine::Assets::Find<engine::Sprite>(imageName);
}

}  // namespace quillmere::core
