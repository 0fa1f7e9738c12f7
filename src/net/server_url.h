/*
 * Lists the server's paths, with flags that say how a request to each is treated, and the services
 * a player can choose. An `Endpoint` holds no host: `Url` puts one in front when the request is
 * sent, so `SERVER_BASE_URL` must be set before a request that is not `regional`. `Perform` leaves
 * the scene and popup out of the request's owner when `spends` or `outlivesScreen` is set, and
 * `Exchange` passes `spends` on to `SendPost`.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/constants.h"
#include "engine/base/system_language.h"

namespace quillmere::net {

/// One path of the game server.
struct Endpoint {
    // Has no leading slash, as `Url` adds it. This is a view, so the text must outlive the
    // endpoint, as the literals below do.
    std::string_view path;
    /// Asked of the region's fixed address, since the game server's is not known yet.
    bool regional = false;
    /// Spends or grants. An answer that is lost or cannot be read is asked for again with the
    /// same key, which the server answers with its first answer, until it comes or the player
    /// leaves.
    bool spends = false;
    /// Changes what the server keeps of the player without spending, as a favourite does: the
    /// change is made whatever becomes of the screen, so its answer is read, and its caller told,
    /// whatever screen is open by then.
    bool outlivesScreen = false;

    /// The full address as things stand now.
    std::string Url() const;
    // Compares the path's text and the three flags, so the same path with a different `spends` is
    // another endpoint.
    bool operator==(const Endpoint&) const = default;
};

/// A service that the player can choose.
struct ServerInfo {
    int idx = 0;
    std::string_view name;  ///< a text key
    engine::SystemLanguage language = engine::SystemLanguage::English;
};

// Each `idx` equals its entry's position, 0 and 1; keep them in step when reordering. The size is
// fixed too: raised to 3 without a third entry, it would add a default one whose `idx` is 0 again.
inline constexpr std::array<ServerInfo, 2> kServers = {{
    {0, "{SERVER_0}", engine::SystemLanguage::Korean},
    {1, "{SERVER_1}", engine::SystemLanguage::English},
}};

}  // namespace quillmere::net

namespace quillmere::core::Constants::ServerUrl {

using net::Endpoint;

inline constexpr std::string_view SERVER_NAME = "LIVE_SERVER";

/// The game server, without a trailing "/", as the version check gave it.
inline engine::WorldLocal<std::string> SERVER_BASE_URL;

// The settings service.korean, service.global, service.time_zone and service.account_delete.
std::string SERVER_KR();
std::string SERVER_EN();
std::string SERVER_IP_CHECK();
std::string SERVER_PLAYER_DELETE();

// The positional `true` fills `regional`, the second member. No other entry here sets it, so this
// is the one path that `Url` can complete without the base address.
inline constexpr Endpoint SERVER_VERSION_CHECK_URL{"auth/check_version", true};
inline constexpr Endpoint SERVER_DATA_DELETE_URL{"auth/player_delete"};
inline constexpr Endpoint SERVER_TIME_URL{"auth/servertime"};
inline constexpr Endpoint SERVER_LOGIN_URL{"auth/login"};
inline constexpr Endpoint SERVER_LOGIN_LINK_URL{"auth/link"};
inline constexpr Endpoint SERVER_SESSION_CHECK_URL{"auth/maintain"};
inline constexpr Endpoint SERVER_CHECK_SESSION_URL{"auth/check_session"};
inline constexpr Endpoint SERVER_MIGRATION_URL{"auth/migration_check"};

// None of the game/ paths has a flag. Sent through `Perform` from a popup that has since closed,
// such a request still has its accepted answer read, but its caller gets Abandoned.
inline constexpr Endpoint SERVER_RESOURCE_VERSION_URL{"game/check_resource_version"};
inline constexpr Endpoint SERVER_COMMON_RESOURCE_URL{"game/common_resource"};
inline constexpr Endpoint SERVER_EXCEPTION_URL{"game/exception"};
inline constexpr Endpoint SERVER_LOBBY_FRAME_URL{"game/lobby_frame"};
inline constexpr Endpoint SERVER_ROULETTE_URL{"game/roulette"};
inline constexpr Endpoint SERVER_SHOP_URL{"game/shop"};
inline constexpr Endpoint SERVER_SEARCH_URL{"game/search"};
inline constexpr Endpoint SERVER_PROMOTION_URL{"game/promotion"};

inline constexpr Endpoint SERVER_USER_WEALTH_URL{"usergame/info"};
inline constexpr Endpoint SERVER_USER_PLAYINFO_URL{"usergame/playinfo"};
inline constexpr Endpoint SERVER_USER_CLOSET_URL{"usergame/closet"};
inline constexpr Endpoint SERVER_USER_VIDEOAD_URL{"usergame/video"};
inline constexpr Endpoint SERVER_USER_REGISTER_CURATION_URL{"usergame/regist_user_quration"};
// Designated initialisers must keep the members' order: `path`, `regional`, `spends`,
// `outlivesScreen`. The name matters, as a bare `true` in second place would set `regional` and
// send the request to the region's address.
inline constexpr Endpoint SERVER_SNS_REWARD{.path = "usergame/sns_reward", .spends = true};
// Has neither flag, unlike the favourite below, so its caller is told of the answer only while the
// screen that asked is there.
inline constexpr Endpoint SERVER_TITLE_LIKE_URL{"usergame/like"};
// `SendPost` still gets `spends` false for this one; the flag changes whom the answer belongs to,
// not how the request is sent.
inline constexpr Endpoint SERVER_TITLE_FAVORITE_URL{.path = "usergame/favorite",
                                                    .outlivesScreen = true};
inline constexpr Endpoint SERVER_ROULETTE_OBTAIN_URL{.path = "usergame/roulette_obtain",
                                                     .spends = true};
// A change of name is treated as spending, so its answer reaches the caller even after the popup
// that asked has closed.
inline constexpr Endpoint SERVER_CHANGE_CHARACTER_NAME_URL{.path = "usergame/change_character_name",
                                                           .spends = true};
inline constexpr Endpoint SERVER_GIFTLIST_URL{"usergame/giftlist"};
inline constexpr Endpoint SERVER_GIFT_RECEIVE_URL{.path = "usergame/gift_receive", .spends = true};
// Unlike receiving a gift, deleting one is not marked as a grant and stays tied to its screen.
inline constexpr Endpoint SERVER_GIFT_DELETE_URL{"usergame/gift_delete"};
// For rules with `ofOpenTitle`, `spends` lifts only the scene and popup: an answer that comes
// after the title's visit is over still ends Abandoned and is not read.
inline constexpr Endpoint SERVER_RENTAL_ACTION_URL{.path = "usergame/rental_and_possession",
                                                   .spends = true};
inline constexpr Endpoint SERVER_ALL_RENTAL_ACTION_URL{.path = "usergame/rental_all_chapter",
                                                       .spends = true};
inline constexpr Endpoint SERVER_RESET_ACTION_URL{"usergame/playreset"};
// Starting a chapter is marked as spending while the reset above is not, so only the start's
// answer is handled without regard to the open screen.
inline constexpr Endpoint SERVER_CHAPTER_START_ACTION_URL{.path = "usergame/chapter_start",
                                                          .spends = true};
inline constexpr Endpoint SERVER_GET_USER_BRANCH_URL{"usergame/branch"};
inline constexpr Endpoint SERVER_GET_USER_ENDLIST_URL{"usergame/get_ending_list"};
inline constexpr Endpoint SERVER_GET_USER_BRANCH_JUMP_URL{"usergame/branch_jump"};
inline constexpr Endpoint SERVER_MYPAGE_URL{"usergame/myroom"};
inline constexpr Endpoint SERVER_MYPAGE_ILLUST_URL{"usergame/illust"};
inline constexpr Endpoint SERVER_PURCHASE_ITEM_URL{.path = "usergame/pay_item", .spends = true};
inline constexpr Endpoint SERVER_PURCHASE_CHOICE_URL{.path = "usergame/pay_choice", .spends = true};
inline constexpr Endpoint SERVER_PAY_BASEDRESS_URL{.path = "usergame/pay_base_dress",
                                                   .spends = true};
inline constexpr Endpoint SERVER_CHANGE_CHARACTER_BASEDRESS_URL{
    "usergame/change_character_base_dress"};
inline constexpr Endpoint SERVER_DRESS_BUY_URL{.path = "usergame/dress_buy", .spends = true};
// Buying a dress spends and equipping one does not, so the two are treated differently when their
// popup closes early.
inline constexpr Endpoint SERVER_DRESS_EQUIP_URL{"usergame/dress_equip"};
inline constexpr Endpoint SERVER_CHARACTER_URL{"usergame/character"};
inline constexpr Endpoint SERVER_FACTOR_URL{"usergame/factor"};
inline constexpr Endpoint SERVER_CHOICE_URL{"usergame/choice"};
inline constexpr Endpoint SERVER_CHAPTER_URL{"usergame/chapter_end"};
// Obtaining an illustration is a grant, unlike the listing at `SERVER_MYPAGE_ILLUST_URL`, hence
// the flag.
inline constexpr Endpoint SERVER_GET_ILLUST_URL{.path = "usergame/illust_obtain_byname",
                                                .spends = true};
inline constexpr Endpoint SERVER_TIMEMACHINE{"usergame/timemachine"};
inline constexpr Endpoint SERVER_GEM_HISTORY_URL{"usergame/gem_history"};
inline constexpr Endpoint SERVER_ENERGY_URL{"usergame/energy"};
inline constexpr Endpoint SERVER_ATTENDANCE_URL{"usergame/attendance"};
// The attendance path above carries no flag; this one grants the reward, so a lost answer is asked
// for again under the same key instead of as a new request.
inline constexpr Endpoint SERVER_ATTENDANCE_REWARD_URL{.path = "usergame/attendance_obtain",
                                                       .spends = true};
inline constexpr Endpoint SERVER_SIDE_STORY_URL{"usergame/side_chapter_info"};
inline constexpr Endpoint SERVER_TITLE_INFO_URL{"usergame/title_info"};
inline constexpr Endpoint SERVER_CHAPTER_INFO_URL{"usergame/chapter_info"};
inline constexpr Endpoint SERVER_CHANGE_ROOT{"usergame/change_user_root"};
inline constexpr Endpoint SERVER_COLLECTION_BUY_URL{.path = "usergame/collection_item_buy",
                                                    .spends = true};
inline constexpr Endpoint SERVER_REFRESH_MISSION{"usergame/mission/refresh_platform_mission"};
// The reward is flagged and the refresh above is not, as only the reward grants something.
inline constexpr Endpoint SERVER_REWARD_MISSION{.path = "usergame/mission/reward_platform_mission",
                                                .spends = true};
inline constexpr Endpoint SERVER_GET_INGAME_SHOP_INFO{"usergame/ingame_shop/get_ingame_shop_info"};
inline constexpr Endpoint SERVER_BUY_INGAME_SHOP_ITEM{
    .path = "usergame/ingame_shop/buy_ingame_item", .spends = true};
inline constexpr Endpoint SERVER_LOCK_CHAPTER{"usergame/lock_chapter"};

inline constexpr Endpoint SERVER_SHOP_LIMIT_URL{"shop/check_product"};
inline constexpr Endpoint SERVER_SHOP_BUY_URL{.path = "shop/buy_product", .spends = true};
// Receiving a product grants it, so it is flagged just as buying one is.
inline constexpr Endpoint SERVER_SUBSCRIBE_DAILY_REWARD{.path = "shop/product_receive",
                                                        .spends = true};

inline constexpr Endpoint SERVER_NOTICE_URL{"event/notice"};
inline constexpr Endpoint SERVER_NOTICE_GMS_URL{"event/notice_gms"};
inline constexpr Endpoint SERVER_EVENT_CONNECT_SCHEDULE{"event/event_schedule"};
inline constexpr Endpoint SERVER_EVENT_CONNECT_REWARD{.path = "event/event_reward", .spends = true};

inline constexpr Endpoint SERVER_TIKET_BUY_URL{.path = "ticket/buy_ticket", .spends = true};
// Using a ticket is flagged as well as buying one, so a lost answer to either is repeated under
// its first key.
inline constexpr Endpoint SERVER_TIKET_USE_URL{.path = "ticket/use_ticket", .spends = true};

inline constexpr Endpoint SERVER_VIDEO_TRD_URL{.path = "video/video", .spends = true};
inline constexpr Endpoint SERVER_VIDEO_GIFT_URL{.path = "video/video_gift", .spends = true};
inline constexpr Endpoint SERVER_VIDEO_GIFT_DAILY_URL{"video/video_gift_daily"};
inline constexpr Endpoint SERVER_VIDEO_GIFT_DAILY_VIEW_URL{"video/video_gift_daily_view"};
// Of the three daily gift paths, only this one hands out the reward and so carries `spends`.
inline constexpr Endpoint SERVER_VIDEO_GIFT_DAILY_REWARD_URL{
    .path = "video/video_gift_daily_get_reward", .spends = true};
inline constexpr Endpoint SERVER_VIDEO_STORY_ENERGY_URL{.path = "video/story_energy",
                                                        .spends = true};
inline constexpr Endpoint SERVER_VIDEO_STORY_FREEGEM_URL{.path = "video/story_free_gem",
                                                         .spends = true};
inline constexpr Endpoint SERVER_VIDEO_MISSION{.path = "video/ad_watching_compleat_reward",
                                               .spends = true};
inline constexpr Endpoint SERVER_CHAPTER_END_REWARD{.path = "video/video_gift_chapter_clear",
                                                    .spends = true};

// For the developer panel.
inline constexpr Endpoint SERVER_CHEAT_GEM_URL{"cheat/gem_obtain"};
// None of the cheat/ paths has a flag, the obtaining ones included, so through `Perform` their
// answers belong to the screen that asked.
inline constexpr Endpoint SERVER_CHEAT_GOODS_URL{"cheat/goods_obtain"};
inline constexpr Endpoint SERVER_REDOT_URL{"cheat/reddot_spinoff"};
inline constexpr Endpoint SERVER_PURCHASED_DELETE_URL{"cheat/delete_user_obtain_item"};
inline constexpr Endpoint SERVER_EDIT_FACTOR{"cheat/edit_factor"};
inline constexpr Endpoint SERVER_CLEAR_CHAPTER{"cheat/clear_title"};
inline constexpr Endpoint SERVER_CHEAT_MISSION{"cheat/cheat_platform_mission"};

inline constexpr Endpoint SERVER_GIFT_DELETE_TEST_URL{"test/gift_test_expire"};

}  // namespace quillmere::core::Constants::ServerUrl
