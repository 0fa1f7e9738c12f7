#pragma once

#include <functional>
#include <optional>
#include <string>

#include "net/network_manager.h"
#include "net/network_story.h"
#include "records/user/progress_data.h"
#include "records/user/title_state_data.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/tables/managers/story_item_manager.h"
#include "tests/support/screens/action_chapter.h"
#include "tests/support/screens/launch.h"
#include "tools/drive/driver.h"

namespace quillmere::test {

/// How a request ended, once it has.
using Poll = std::function<std::optional<net::Outcome>()>;

/// Ends as the call does, but fails a success whose value the client does not hold as `holds`
/// wants.
template <class T>
Poll Watch(net::Call<T> call, std::function<bool(const T&)> holds = [](const T&) { return true; }) {
    return [call, holds]() -> std::optional<net::Outcome> {
        if (!call.IsReady()) return std::nullopt;
        const net::Result<T>& result = call.Get();
        if (result && !holds(result.value)) return net::Outcome{};
        return result;
    };
}

inline constexpr int kLanternHouse = 1;
inline constexpr int kStarfallCourier = 5;

/// A purchase or a claim off the main road, sent as its screen sends it.
struct Errand {
    std::string name;
    std::string path;
    /// What it adds to the gems: less than nothing for a purchase.
    int gems = 0;
    std::function<Poll()> send;
    /// What the server must hold before.
    std::function<void(standin::LocalServer&)> prepare = [](auto&) {};
    /// The gems that the player holds before. A purchase that may be made again, such as a
    /// rename, is given enough for one only, so that a second one is refused.
    int wallet = 100;
    /// Leads on from the quiet lobby to where the request is sent: the lobby itself, with the
    /// first title chosen, unless the request needs a story to be open.
    std::function<void(drive::Driver&)> reach = [](drive::Driver&) {
        session::Store().seqTitle = kLanternHouse;
    };
};

inline void PrintTo(const Errand& errand, std::ostream* out) {
    *out << errand.name;
}

/// Fetches the shop of the open action chapter, then buys its first item, of which there is one.
inline Poll BuyFromTheStoryShop() {
    constexpr std::int64_t kShop = 3001;
    return [shop = std::optional<net::Call<>>(),
            purchase = std::optional<net::Call<>>()]() mutable -> std::optional<net::Outcome> {
        auto& network = net::NetworkManager::Instance();
        if (!shop) shop = network.GetIngameShopInfo(kShop, "errand", "GET");
        if (!shop->IsReady()) return std::nullopt;
        if (!shop->Get()) return shop->Get();
        if (!purchase) {
            const auto stock = session::Store().GetUserIngameShopInfo(kShop);
            if (!stock) return net::Outcome{};
            purchase = network.PurchaseIngameShopItem(stock->shop_idx, 0, std::nullopt,
                                                      std::nullopt, std::nullopt);
        }
        if (!purchase->IsReady()) return std::nullopt;
        const auto stock = session::Store().GetUserIngameShopInfo(kShop);
        if (purchase->Get() && stock->ingame_shop_item_list.at(0)->count != 0) {
            return net::Outcome{};
        }
        return purchase->Get();
    };
}

inline const Errand kErrands[] = {
    {"StoryDress", "usergame/pay_item", -15,
     [] {
         const std::string key = "Dress_Harin_Festival";
         return Watch<net::Nothing>(
             net::NetworkStory::Instance().PurchaseItem(Enums::ItemType::DRESS,
                                                        Enums::ActionType::SAVE, false, key),
             [key](auto) {
                 const auto item = tables::StoryItemManager::Instance().GetItem(key);
                 return item && item->available;
             });
     }},
    {"Look", "usergame/pay_base_dress", -10,
     [] { return Watch(net::NetworkStory::Instance().PayBaseDress("Look_Harin_Honey", false)); }},
    {"ClosetDress", "usergame/dress_buy", -30,
     [] {
         return Watch<records::List<records::UserTitleItemData>>(
             net::NetworkManager::Instance().UserBuyDress(kStarfallCourier, 502, false),
             [](const auto& bought) { return bought.size() == 1; });
     }},
    {"Chapter", "usergame/rental_and_possession", -10,
     [] {
         return Watch(net::NetworkManager::Instance().UserRentalChapter(
             kLanternHouse, 2, Enums::WealthType::GEM, Enums::RentalType::TR));
     }},
    {"ChapterVideo", "video/video_gift_chapter_clear", 2,
     [] { return Watch(net::NetworkManager::Instance().ChapterEndReward(kLanternHouse, 1)); },
     [](standin::LocalServer& server) { server.SetChapter(kLanternHouse, 1, true); }},
    {"FollowReward", "usergame/sns_reward", 10,
     [] { return Watch<std::optional<int>>(net::NetworkManager::Instance().SnsReward(1)); }},
    {"StoryShop", "usergame/ingame_shop/buy_ingame_item", -20, BuyFromTheStoryShop, [](auto&) {},
     100, [](drive::Driver& driver) { OpenActionChapter(driver); }},
    {"Rename", "usergame/change_character_name", -20,
     [] {
         return Watch(net::NetworkStory::Instance().ChangeCharacterName(2, "Kang", "Min",
                                                                        std::nullopt, false));
     },
     [](auto&) {}, 30},
};

/// Waits for the end of a request, and answers every question that its failure asks with another
/// try.
inline net::Outcome Await(drive::Driver& driver, const Poll& ended) {
    constexpr int kMostMoves = 3600 * 4;
    for (int moves = 0; moves < kMostMoves; ++moves) {
        if (const auto outcome = ended()) return *outcome;
        for (const drive::Target& button : {kQuestionYes, kErrorOk}) {
            if (Shows(button)) driver.Tap(button);
        }
        // A message of one button, such as a refused rename's, is closed by its only one.
        if (Shows(kQuestionNo) && !Shows(kQuestionYes)) driver.Tap(kQuestionNo);
        driver.RunFor(0.25f);
    }
    throw drive::Failure("the request has no end");
}

}  // namespace quillmere::test
