#include "popups/push/push_manager.h"

#include "core/prefs/prefs.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "support/services/sdk_test.h"
#include "ui/text/text_container.h"

namespace quillmere::popups {
namespace {

using core::Prefs;

constexpr int kTitle = 13;
constexpr std::int64_t kNow = 1'800'000'000;

class PushManagerTest : public test::SdkTest {
protected:
    PushManagerTest() {
        UsePackedAssets();
        engine::Object::Create("Texts")->AddComponent<ui::TextContainer>();
        ui::TextContainer::instance()->LoadBuiltIn("system");
        // Delays are counted from this server time: an opening at kNow + 3600 has to reach the
        // phone as 3600 seconds.
        Store().SetServerTimestamp(kNow);
        Store().localizationData["title_13"] = "The Lantern House";
        auto title = std::make_shared<records::TitleData>();
        title->seq_title = kTitle;
        title->localization_name = "title_13";
        title->wait_chapter_info = std::make_shared<records::ChapterInfo>();
        title->wait_chapter_info->seq_chapter = 4;
        title->wait_chapter_info->publish_start_date = kNow + 3600;
        Store().SetTitleData(kTitle, title);
    }

    static session::CacheDataManager& Store() { return session::CacheDataManager::Instance(); }
    static PushManager& Push() { return PushManager::Instance(); }

    // Answers in the order they arrive. Its size matters as much as its values, because a call
    // that is skipped as already scheduled adds nothing here.
    std::vector<bool> mAnswers;
    CallBackManager::CallBackBool Record() {
        return [this](bool success) { mAnswers.push_back(success); };
    }
};

TEST(PushManagerId, IsTheTitleFollowedByTenThousandWhileItFits) {
    // 13 * 100,000 + 10,000 gives 1,310,000. For 21475 the same sum is 2,147,510,000, above the
    // 32-bit limit of 2,147,483,647, so there is no id.
    EXPECT_EQ(PushManager::StoryPushId(13), 1'310'000);
    EXPECT_EQ(PushManager::StoryPushId(21474), 2'147'410'000);
    EXPECT_EQ(PushManager::StoryPushId(21475), std::nullopt);
}

TEST_F(PushManagerTest, ThePlayersWishSchedulesTheWaitingChapterOnce) {
    Push().SetStoryPush(kTitle, Record(), true);
    Step(3);
    EXPECT_EQ(mAnswers, std::vector{true});
    EXPECT_EQ(Sdk().localPushes.at(1'310'000), 3600);
    EXPECT_TRUE(Push().GetStoryPush(kTitle));
    EXPECT_EQ(Prefs::GetLong("Push_13"), kNow + 3600);

    Push().SetStoryPush(kTitle, Record(), true);
    Step(3);
    EXPECT_EQ(mAnswers.size(), 1U) << "the same opening is scheduled already";

    Push().SetPushCancle(kTitle);
    Step(3);
    EXPECT_FALSE(Sdk().localPushes.contains(1'310'000));
    EXPECT_FALSE(Push().GetStoryPush(kTitle));
}

TEST_F(PushManagerTest, ARegistrationThePhoneRefusesLeavesTheTitleOffAndCanBeTriedAgain) {
    // The failure is used up by one registration, so the second attempt below succeeds without any
    // reset.
    Sdk().Fail("Push.registerLocalPush", -1, -1);
    Push().SetStoryPush(kTitle, Record(), true);
    Step(3);
    EXPECT_EQ(mAnswers, std::vector{false});
    EXPECT_FALSE(Push().GetStoryPush(kTitle));
    // The stored time must stay 0 after a refusal; otherwise the retry would look like an opening
    // that is scheduled already.
    EXPECT_EQ(Prefs::GetLong("Push_13"), 0);

    Push().SetStoryPush(kTitle, Record(), true);
    Step(3);
    EXPECT_EQ(mAnswers, (std::vector{false, true}));
    EXPECT_TRUE(Push().GetStoryPush(kTitle));
}

TEST_F(PushManagerTest, EnteringTheTitleSchedulesItsNextPublishedChapterUnderTheSameId) {
    Push().SetStoryPush(kTitle, {}, true);
    Step(3);
    const auto chapter = [](int seq, const char* active, std::int64_t opens) {
        auto data = std::make_shared<records::ChapterData>();
        data->seqChapter = seq;
        data->active_flag = active;
        data->publish_start_date = opens;
        return data;
    };
    // Chapter 3 is out and 4 is held back; of those still to come, 5 comes first by number.
    Store().SetChapterData({chapter(3, "Y", kNow - 60), chapter(4, "N", kNow + 3600),
                            chapter(6, "Y", kNow + 5400), chapter(5, "Y", kNow + 2 * 3600)});
    // With false the opening comes from the chapter list. Chapter 6 opens sooner, after 5400
    // seconds, and is listed first, yet 5 wins, so the pending 3600 is replaced by 7200 under the
    // same id.
    Push().SetStoryPush(kTitle, Record(), false);
    Step(3);
    EXPECT_EQ(mAnswers, std::vector{true});
    EXPECT_EQ(Sdk().localPushes.at(1'310'000), 2 * 3600);
    EXPECT_EQ(Prefs::GetLong("Push_13"), kNow + 2 * 3600);
    EXPECT_EQ(Store().GetTitleData(kTitle)->wait_chapter_info->seq_chapter, 5);

    Push().SetStoryPush(kTitle, Record(), false);
    Step(3);
    EXPECT_EQ(mAnswers.size(), 1U) << "that opening is scheduled already";
}

TEST_F(PushManagerTest, NothingIsScheduledForAnOpeningThatHasPassedOrATitleTooLarge) {
    Store().GetTitleData(kTitle)->wait_chapter_info->publish_start_date = kNow - 1;
    Push().SetStoryPush(kTitle, Record(), true);
    // This title shares the record whose opening has passed, and a passed opening gets no answer,
    // so the single false has to come from the missing id.
    Store().SetTitleData(30'000, Store().GetTitleData(kTitle));
    Push().SetStoryPush(30'000, Record(), true);
    Step(3);
    EXPECT_TRUE(Sdk().localPushes.empty());
    EXPECT_EQ(mAnswers, std::vector{false}) << "only the title that has no id is told";
}

TEST_F(PushManagerTest, ADueNotificationShowsItsBannerOverTheGame) {
    Push().SetStoryPush(kTitle, {}, true);
    Step(3);
    EXPECT_FALSE(engine::FindObject("PushBanner"));
    // One second more than the delay of 3600, so that the notification is due.
    RunFor(3601);
    const auto banner = engine::FindComponent<standin::PushBanner>();
    ASSERT_TRUE(banner);
    RunFor(5);
    EXPECT_FALSE(engine::FindComponent<standin::PushBanner>()) << "it leaves by itself";
    EXPECT_TRUE(Sdk().localPushes.empty());
}

TEST_F(PushManagerTest, TheRouletteIsNotAskedAboutWhenThePlayerDoesNotWantIt) {
    // SetRoulettePush takes no argument; the player's wish reaches it through this preference,
    // which has to be stored first.
    Prefs::SetBool(Prefs::ROULETTE_PUSH, false);
    Push().SetRoulettePush();
    Step(3);
    EXPECT_TRUE(Sdk().localPushes.empty());
}

}  // namespace
}  // namespace quillmere::popups
