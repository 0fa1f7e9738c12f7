// The operations that the local server has nothing to say to, each against one fixed answer.
#include "net/network_login.h"
#include "net/network_user_data.h"
#include "net_test.h"
#include "session/event_state.h"
#include "session/older/server_data_manager.h"
#include "session/shop_state.h"
#include "story/tables/managers/story_item_manager.h"

namespace quillmere::test {
namespace {

using namespace net;
using namespace records;
using engine::DateTime;
using Enums::RentalType;
using Enums::WealthType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A test scripts the answer for a path on mServer, makes the call, and then looks at what the
// stores hold. The helpers below reduce a call to a value or a bool, so that a whole case fits
// into one expression.
class NetFixedAnswers : public ScriptedNetTest {
protected:
    // Lays down the objects that the answers update: wallet goods 1 and mission 4, both without a
    // count, title 7 in the older store, and a Hat at price 3 that is not available yet. The tests
    // rely on these starting values, for instance when a failed call must leave the price at 3.
    NetFixedAnswers() {
        User().userTitleInfoNewData = Make<UserTitleInfoNewData>("{}");
        Store().userWealthData = Make<UserWealthData>(R"({"user_goods_list":[{"tid":1}]})");
        Store().Events().missionEventData = MakeList<MissionEventData>(R"([{"tid":4}])");
        Older().SetListTitleDetail({{7, Make<TitleInfoData::TitleDetail>(R"({"seq_title":7})")}});
        Items().AddItem({"Hat", "Hat", 3, "GEM", "DRESS", false});
    }

    // The older calls have a store of their own: their closet is looked for in
    // Older().mUserClosetData, that of the newer calls in Store(). Some results, such as the
    // endings, are looked for in User() all the same.
    static NetworkUserData& OlderCalls() { return NetworkUserData::Instance(); }
    static session::ServerDataManager& Older() { return session::ServerDataManager::Instance(); }
    static tables::StoryItemManager& Items() { return tables::StoryItemManager::Instance(); }

    /// The value of a call that must succeed.
    template <class T>
    T Got(const Call<T>& call) {
        // Throwing keeps a refused call's value from being used, since many cases dereference it
        // at once. The loop over the cases turns the exception into a failure of that one case.
        const Result<T> result = Await(call);
        if (!result) throw std::runtime_error("refused with " + std::to_string(result.Code()));
        return result.value;
    }
    bool Done(const Call<>& call) { return static_cast<bool>(Await(call)); }
    /// Whether the call fails, once the popup that may tell it is closed.
    template <class T>
    bool Fails(const Call<T>& call) {
        // Stops at whichever comes first, the finished call or an open popup. Waiting for the call
        // alone could go on for as long as nobody answers the popup.
        Pump([&] { return call.IsReady() || mPopups->OpenCount() > 0; });
        if (mPopups->OpenCount() > 0) mPopups->Answer(FakePopups::kYes);
        return !Await(call);
    }
    /// Whether the call succeeds and `kReward` reaches the wallet, once.
    bool Pays(const Call<>& call) {
        // The goods are fetched before the call, so the reward has to arrive in this same object.
        // Reading the count also sets it back to 0: the next paying case again expects exactly 5,
        // and one that pays nothing finds 0 instead of a leftover 5.
        const auto goods = Store().userWealthData->GetUserGoods(1);
        return Done(call) && std::exchange(goods->count, 0) == 5;
    }
};

const std::string kReward = R"({"total_reward_info":{"goods_list":[{"tid":1,"count":5}]}})";
// Pieces of the expected keys. This one ends without a comma, so a case adds its own before the
// next key, while kAt already ends with one.
const std::string kTitle = R"("seq_title":7)";
const std::string kAt = R"("seq_title":7,"seq_chapter":2,)";
// Shared by the newer and the older rental call, which must send the same keys for the same
// arguments.
const std::string kRental = R"("seq_title":7,"seq_chapter":9,"buy_type":"GEM","type":"SCS")";

// An answer about mission 4 with a fixed expiry, so a case can pass an active time just before it.
// A text that is no date, such as "never", is expected to read as DateTime::MaxValue(). The VIP
// reward is left out and must then count as not received.
std::string Mission(int count, const std::string& activeTime) {
    return R"({"last_mission_list":[{"mission_id":4,"reward":1,"expired":"2030-01-02 00:00:00",)"
           R"("count":)" +
           std::to_string(count) + R"(,"activeTime":")" + activeTime + R"("}]})";
}

TEST_F(NetFixedAnswers, EachSendsItsKeysAndKeepsWhatItIsTold) {
    // datas is what the server answers and keys is what the request must have carried. The call
    // sits in a function because the table is built before any answer is scripted. Order matters:
    // game/shop stores product 5 with count 1, buying it makes 2, and buying the unlisted product
    // 6 must still leave one entry. Likewise side chapter 9 is first stored as not obtained, and
    // the rental then changes that.
    struct Case {
        std::string path, keys, datas;
        std::function<bool()> callAndCheck;
    };
    auto& network = Network();
    // Held across the cases, so the answers must update this very object: one brings its count to
    // 1 and a later one to 2.
    const auto mission = Store().Events().missionEventData.at(0);
    // The player_delete case expects this id among its keys, though the call is given no argument.
    Store().playerId = "77";
    // Later cases build on what earlier ones have stored.
    // clang-format off
    const Case cases[] = {
        // The shop
        {"game/shop", R"("type":"ALL")", R"({"user_product_purchase_list":[{"seq_product":5,"count":1}]})",
         [&] { return Done(network.ShopData()) && Store().Shop().shopData.at(0)->count == 1; }},
        {"shop/check_product", R"("seq_product":5)", kReward,
         [&] { return Pays(network.ShopLimitData(5)); }},
        {"shop/buy_product", R"("seq_product":5)", "{}",
         [&] { return Got(network.ShopBuyData(5)) == 5 && Store().Shop().shopData.at(0)->count == 2; }},
        {"shop/buy_product", R"("seq_product":6)", "{}",
         [&] { return Got(network.ShopBuyData(6)) == 6 && Store().Shop().shopData.size() == 1; }},
        {"shop/product_receive", R"("seq_product":8589934592)", "{}",
         [&] { return Got(network.SubscribeDailyReward(8589934592)) == 8589934592; }},
        {"usergame/gem_history", R"("type":"CHARGE","list_size":1,"page":1)", R"({"list":[{"gem":3}]})",
         [&] { return Got(network.GemHistoryData(Enums::GemHistoryType::CHARGE))->list.at(0)->gem == 3; }},
        {"usergame/collection_item_buy", kTitle + R"(,"collection_item_tid":3)",
         R"({"user_title_info_new":{"collection_item_list":[3]},"user_unique_factor_list":[]})",
         [&] { return Done(network.CollectionItemBuy(3)) &&
                      User().userTitleInfoNewData->collection_item_list.at(0) == 3; }},

        // Live events
        {"game/roulette", "", R"({"list":[{"reward_value":10}]})",
         [&] { return Got(network.RouletteData())->list.at(0)->rewardValue == 10; }},
        {"usergame/roulette_obtain", "", R"({"reward_index":2})",
         [&] { return Got(network.RouletteObtain())->rewardIndex == 2; }},
        {"usergame/attendance_obtain", R"("reward_index":"1","video_view_flag":"N")", kReward,
         [&] { return Pays(network.AttendanceRewardData("1", false)); }},
        {"video/video_gift_daily_view", "", kReward,
         [&] { return Pays(network.VideoGiftDailyViewData()); }},
        {"video/video_gift_daily_get_reward", R"("reward_type":"reward_receive_flag_1")", kReward,
         [&] { return Pays(network.VideoGiftDailyRewardData("reward_receive_flag_1")); }},
        {"event/event_reward", R"("event_id":3)", kReward,
         [&] { return Pays(network.ConnectEventReward(3)); }},
        {"usergame/mission/reward_platform_mission", R"("mission_id":4)", Mission(1, "2030-01-01 00:00:00"),
         [&] { return Done(network.RewardMissionEvent(4)) && mission->isReward && !mission->isVipReward &&
                      mission->activeTime < mission->expireDate; }},
        {"video/ad_watching_compleat_reward", R"("whereCategory":"PLATFORM_MISSION")", Mission(2, "never"),
         [&] { return Done(network.ADWatchingMissionEvent()) && mission->count == 2 &&
                      mission->activeTime == DateTime::MaxValue(); }},
        {"usergame/sns_reward", R"("sns_event_tid":3)", R"({"total_reward_info":{"goods_list":[]}})",
         [&] { return Got(network.SnsReward(3)) == 0; }},
        {"usergame/sns_reward", R"("sns_event_tid":4)", "{}",
         [&] { return !Got(network.SnsReward(4)); }},
        {"usergame/regist_user_quration", R"("quration_title":3)", "{}",
         [&] { return Done(network.RegisterUserCuration(3)); }},

        // Side stories, the closet and in-story shops
        {"usergame/side_chapter_info", kTitle, R"({"side_chapter":[{"seq_chapter":9}]})",
         [&] { return Done(network.ScenarioSubData(7)) && !User().GetUserScenarioSubData(9)->isObtain; }},
        {"usergame/rental_and_possession", kRental, R"({"user_chapter_info":{"seq_chapter":9}})",
         [&] { return Done(network.UserRentalChapter(7, 9, WealthType::GEM, RentalType::SCS)) &&
                      User().GetUserScenarioSubData(9)->isObtain; }},
        {"usergame/closet", kTitle, R"({"obtain_item_list":["Hat"]})",
         [&] { return Done(network.UserClosetData(7)) && Store().GetUserClosetData()->itemList.at(0) == "Hat"; }},
        {"usergame/dress_equip",
         kTitle + R"(,"equip_type":"TAKE_ON","equip_item_tid":8,"dress_set_tid":0,"seq_character":3)",
         R"({"user_character_equip_info":[{"seq_character":3}]})",
         [&] { return Done(network.UserEquipDress(7, Enums::DressEquipType::TAKE_ON, 8, 0, 3)) &&
                      User().GetUserTitleCharacterData(3); }},
        {"usergame/illust", kTitle + R"(,"id":"kiss")", R"({"resource_info":{"version":4}})",
         [&] { return Got(network.UserIllustData(7, "kiss"))->version == 4; }},
        {"usergame/ingame_shop/get_ingame_shop_info", kTitle + R"(,"shop_tid":3,"gen_key":"k","type":"t")",
         R"({"shop_info":{"shop_tid":3,"shop_idx":30}})",
         [&] { return Done(network.GetIngameShopInfo(3, "k", "t")) && Store().GetUserIngameShopInfoIdx(30); }},
        {"usergame/ingame_shop/buy_ingame_item",
         kAt + R"("shop_idx":30,"buy_item_idx":1,"base_choice":"A","choice":"B","is_core":"0")",
         R"({"shop_info":{"shop_tid":4},"list":[{"id":"Key"},{"id":""}],"user_item_info":[{"dress_tid":8}]})",
         [&] { return Done(network.PurchaseIngameShopItem(30, 1, "A", "B", "0")) &&
                      Store().GetUserIngameShopInfo(4) && User().HasUserTitleItemData(8) &&
                      User().HasObtainChoiceKey("Key") && !User().HasObtainChoiceKey(""); }},
        {"usergame/lock_chapter", kAt + R"("id":"call")", R"({"release_lock_date":1800000000})",
         [&] { return Done(network.LockChapter("call")) && Store().release_lock_date == 1'800'000'000; }},

        // The classic player's purchases and videos
        {"usergame/pay_base_dress", kTitle + R"(,"id":"Hat","use_ticket_yn":"Y")", kReward,
         [&] { return Pays(Story().PayBaseDress("Hat", true)) && Items().GetItem("Hat")->available; }},
        {"usergame/pay_item",
         kTitle + R"(,"item_type":"DRESS","action_type":"SAVE","id":"Fan","use_ticket_yn":"N")",
         R"({"list":[{"id":"Fan","price":4,"is_obtain":true}]})",
         [&] { return Done(Story().PurchaseItem(Enums::ItemType::DRESS, Enums::ActionType::SAVE, false, "Fan")) &&
                      Items().GetItem("Fan")->price == 4; }},
        {"usergame/change_character_base_dress", kTitle + R"(,"seq_character":1,"base_dress":"0,1")", "{}",
         [&] { return Done(Story().SetCharacterBaseDress(1, "0,1")); }},
        {"usergame/illust_obtain_byname", kTitle + R"(,"story_type":"MAIN","name":"kiss")", "{}",
         [&] { return Done(Story().Get_Illust("kiss")); }},
        {"usergame/energy", R"("energy_amount":3,"seq_title":7,"seq_chapter":2)", kReward,
         [&] { return Pays(Story().PurchaseEnergy(3)); }},
        {"video/story_energy", "", kReward, [&] { return Pays(Story().Video_AD_StoryEnergy()); }},
        {"video/video_gift", "", kReward, [&] { return Pays(Story().Video_AD_Gift()); }},

        // Cheats
        {"cheat/gem_obtain", R"("gem":-5)", kReward, [&] { return Pays(Story().CheatGem(-5)); }},
        {"cheat/edit_factor", kTitle + R"(,"factor_index":1,"factor_value":9)", R"({"factor":""})",
         [&] { return Done(Story().Edit_Factor(1, 9)); }},
        {"cheat/clear_title", R"("seq_title":3)", "{}", [&] { return Done(Story().ClearChapter(3)); }},
        {"auth/player_delete", R"("id":"77")", "{}", [&] { return Done(network.DataDelete()); }},

        // The older calls
        {"usergame/playinfo", kTitle, R"({"add_common_resource":[{"url":"a"}]})",
         [&] { return Got(OlderCalls().UserPlayInfoData(7))["add_common_resource"] &&
                      Older().mCommonResourceList.at(0)->url == "a" && Older().serverTimestamp() > 0; }},
        {"usergame/closet", kTitle, R"({"obtain_item_list":["Fan"]})",
         [&] { return Done(OlderCalls().UserClosetData(7)) && Older().mUserClosetData->itemList.at(0) == "Fan"; }},
        {"usergame/video", kTitle + R"(,"type":"VIEW")", R"({"today_count":2})",
         [&] { return Done(OlderCalls().UserVideoADData(7, Enums::VideoADType::VIEW)) &&
                      Older().inventory.shortenCooldownCount.Get() == 2; }},
        {"usergame/like", kTitle, R"({"is_like":true})",
         [&] { return Got(OlderCalls().UserLikeAction(7))->isLike; }},
        {"usergame/favorite", kTitle + R"(,"is_favorite":true)", R"({"seq_title":7,"is_favorite":9})",
         [&] { return Got(OlderCalls().UserFavoriteAction(7, true)) &&
                      Older().GetListTitleDetail(7)->favorite_yn == 9; }},
        {"usergame/get_ending_list", kTitle, R"({"ending_list":[{"id":"e1"}]})",
         [&] { return Done(OlderCalls().UserEndListData(7)) && User().GetUserEndData("e1"); }},
        {"usergame/branch", R"("seq_chapter":2,"seq_title":7)", R"({"ending_list":[{"id":"e2"}]})",
         [&] { return Done(OlderCalls().UserBranchesData(2, 7)) && Older().mUserBranchData->endingList.size() == 1; }},
        {"usergame/rental_and_possession", kRental, "{}",
         [&] { return Done(OlderCalls().UserRentalAction(7, 9, WealthType::GEM, RentalType::SCS)); }},
        {"usergame/rental_all_chapter", kTitle, "{}",
         [&] { return Done(OlderCalls().UserAllRentalAction(7)); }},
        {"usergame/illust", kTitle + R"(,"id":"dance")", R"({"resource_info":{"version":5}})",
         [&] { return Got(OlderCalls().UserIllustData(7, "dance"))->version == 5; }},
        {"usergame/chapter_start", kAt + R"("story_type":"SIDE","play_type":"JUMP")", "{}",
         [&] { return Got(OlderCalls().UserChapterStartAction(7, 2, Enums::StoryPlayType::JUMP,
                                                              Enums::StoryType::SIDE))["status"].Int() == 1; }},
        {"auth/maintain", "", "{}",
         [&] { Older().SetServerTimestamp(0);
               // The playinfo case has already seen this clock above 0. Without setting it back
               // first, the check would hold even if the session call never touched it.
               return Done(NetworkLogin::Instance()._CheckSession()) && Older().serverTimestamp() > 0; }},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        // Scripted just before its own call because paths repeat: usergame/closet answers Hat to
        // the newer call and Fan to the older one.
        mServer.Answer(each.path, each.datas);
        // Besides a refusal from Got, an at() on an empty list throws too. Catching both here lets
        // the keys be compared and the remaining cases run.
        EXPECT_NO_THROW(EXPECT_TRUE(each.callAndCheck()));
        EXPECT_EQ(Keys(each.path), each.keys);
    }
    // Looked at once for all the cases: a call that succeeds tells the player nothing.
    EXPECT_THAT(mPopups->shown, IsEmpty());
}

TEST_F(NetFixedAnswers, AnAnswerThatFailsToReadKeepsNoneOfIt) {
    const auto mission = Store().Events().missionEventData.at(0);
    // A reference, so that a new title object put in place of the old one would be noticed too.
    const auto& title = User().userTitleInfoNewData;
    // A starting value to compare with afterwards: the answer names an s3_url, and this must still
    // be empty once the call has failed. The same goes for the completed event 4 below.
    Constants::ServerUrl::S3_SERVER = "";
    Store().seqTitle = 7;
    Store().Events().connectEventCompleteId = {4};
    // unchanged is asked after the call has failed and looks at something that the sound part of
    // the answer would have altered. In the first case the first mission entry is valid and says
    // count 3, but the second has a bad date, so the count must still be 0. Storing entry by entry
    // while reading would break this; everything has to be read before anything is kept.
    struct Case {
        std::string path, datas;
        std::function<bool()> fails;
        std::function<bool()> unchanged;
        std::string error;
    };
    // Each answer is sound up to a member that a later step reads.
    // clang-format off
    const Case cases[] = {
        {"usergame/mission/refresh_platform_mission",
         R"({"last_mission_list":[{"mission_id":4,"count":3,"expired":"2030-01-02 00:00:00"},)"
         R"({"mission_id":4,"expired":"soon-secret"}]})",
         [&] { return Fails(Network().RefreshMissionEvent()); }, [&] { return mission->count == 0; },
         "answer.datas.last_mission_list[].expired is not a date"},
        {"shop/check_product", R"({"total_reward_info":{"goods_list":[{"tid":1,"count":5}]},"user_info":5})",
         [&] { return Fails(Network().ShopLimitData(5)); },
         [] { return Store().userWealthData->GetUserGoods(1)->count == 0; }, "user_info"},
        {"game/check_resource_version",
         R"({"s3_url":"http://127.0.0.1/cdn/","migration_to_ulvo":true,"json_file":[],"title_recommend_list":5})",
         [&] { return Fails(Network().ResourceVersion()); },
         [] { return Constants::ServerUrl::S3_SERVER->empty() && !Store().migrationToUlvo; },
         "title_recommend_list"},
        {"usergame/choice", R"({"factor":"1,2","list":[{"id":"Hat","price":4,"is_obtain":true}]})",
         [&] { return Fails(Story().Choice({.base_choice = "A"})); },
         [] { return Items().GetItem("Hat")->price == 3; }, "answer.datas.choice is missing"},
        {"usergame/gift_receive",
         R"({"receive_title_hint_info":[{"seq_title":7,"hint_yn":"Y"}],"collection_list":[1]})",
         [&] { return Fails(Network().GiftReceiveData(Enums::GiftReceiveType::ALL, -1)); },
         [&] { return title->hint_yn != "Y" && title->collection_item_list.empty(); },
         "answer.datas.new_item_list is missing"},
        {"event/event_schedule",
         R"({"connection_event":{"schedule_list":[{}],"connection_event_list":[]},)"
         R"("complete_event_list":[{"seq_event":"x"}]})",
         [&] { return Fails(Network().ConnectEventSchedule()); },
         [] { return Store().Events().connectEventScheduleDataList.empty() &&
                     Store().Events().connectEventCompleteId == std::vector{4}; },
         "seq_event"},
        {"usergame/chapter_end", R"({"root_index":3,"title_same_recommend":5})",
         [&] { return Fails(Story().Chapter_End(Enums::ChapterEndType{}, std::nullopt)); },
         [&] { return title->routeIndex == 0; }, "title_same_recommend"},
    };
    // clang-format on
    for (const auto& each : cases) {
        mServer.Answer(each.path, each.datas);
        EXPECT_TRUE(each.fails()) << each.path;
        EXPECT_TRUE(each.unchanged()) << each.path;
        // Some cases give only the name of the member, others the full message with its path.
        EXPECT_TRUE(TookError(each.error)) << each.path;
    }
    // The value comes from the bad date in the first case and is distinctive enough to be searched
    // for in the log.
    EXPECT_FALSE(WasLogged("soon-secret")) << "an error names the member, not its value";
}

TEST_F(NetFixedAnswers, OutsideTheCommonRulesOnlyStatusOneSucceeds) {
    for (const char* path : {"usergame/like", "usergame/playinfo", "usergame/playreset",
                             "usergame/change_user_root", "cheat/gem_obtain", "auth/maintain"}) {
        // Each refusal carries a reward, so a call that ignored the status would show up in the
        // wallet at the end.
        mServer.Answer(path, kReward, 717);
    }
    const auto like = OlderCalls().UserLikeAction(7);
    // The popup is answered before the call is awaited, since the call may not finish while it is
    // open.
    AnswerPopup();
    EXPECT_FALSE(Await(like));
    const auto info = OlderCalls().UserPlayInfoData(7);
    AnswerPopup();
    EXPECT_FALSE(Await(info));
    EXPECT_GT(Older().serverTimestamp(), 0) << "the clock is set whatever the status";

    // This call hands over the answer itself, so its caller can read the status. Whether the
    // result counts as a success is not checked here.
    const auto reset = Await(OlderCalls().UserPlayResetAction(Enums::ResetType::TITLE, 2, 7));
    EXPECT_EQ(reset.value["status"].Int(), 717);
    EXPECT_FALSE(Await(Network().RouteChange(1)));
    EXPECT_FALSE(Await(Story().CheatGem(5)));
    // A refused session check is abandoned rather than failed, and the game goes back to the intro
    // scene. The scene is pumped for because it may not have changed yet when the call ends.
    EXPECT_TRUE(Await(NetworkLogin::Instance()._CheckSession()).IsAbandoned());
    EXPECT_TRUE(Pump([] { return Scenes().GetSceneName() == "Scene_Intro"; }));

    // The order is that of the calls: the message belongs to the like and the error to the
    // playinfo. The other four calls open no popup.
    EXPECT_THAT(mPopups->shown,
                ElementsAre("message: Error Code : 717", "error: Error Code : 717"));
    EXPECT_EQ(Store().userWealthData->GetUserGoods(1)->count, 0);
    // None of the refused calls may go on to ask for the user's data.
    EXPECT_THAT(mServer.Sent("usergame/info"), IsEmpty());
}

}  // namespace
}  // namespace quillmere::test
