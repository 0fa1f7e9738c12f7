/*
 * Checks the line that shows full illustrations, the claim that adds one to the player's album,
 * and the viewer outside a story row. A row shows a picture by name, and its Int_1 decides whether
 * the picture is also claimed. The claim depends on the cached album list, travels to the server
 * apart from the showing, and on its answer marks the picture as new and raises a toast. The tests
 * therefore set the cached list before Start and wait for the request or its answer before looking
 * at the results.
 */
#include "net/network_manager.h"
#include "net/network_story.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "standin/server/local_server.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/touch_panel.h"
#include "story/commands/inserts/illust_line.h"
#include "story/commands/inserts/illust_viewer.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class Illustrations : public CommandTest {
protected:
    static constexpr int kFirstSnowSupper = 4;
    // The options are passed through so that a derived fixture can run the same story against
    // another kind of server.
    explicit Illustrations(drive::DriverOptions options = {})
        : CommandTest(kFirstSnowSupper, std::move(options)) {}

    // The value -2 leaves a cell empty: by default the row has no narration and claims nothing. A
    // collect of 1 asks for the claim.
    static classic::ScriptRow Illust(std::string name, std::string narration = "-2",
                                     int collect = -2) {
        auto row = Row("A012");
        row->String_1 = std::move(name);
        row->String_2 = "Collected.";
        row->String_7 = std::move(narration);
        row->Int_1 = collect;
        return row;
    }
    // Changes only the client's cached list. "Y" lists the picture as owned and "N" as not yet
    // owned, while an empty string leaves it off the list altogether.
    static void Owns(std::string obtained) {
        auto& list = session::CacheDataManager::Instance().userData()->userIllustPopupInfoData;
        list.clear();
        if (obtained.empty()) return;
        list.push_back(std::make_shared<records::UserIllustInfoData::IllustInfo>(
            records::UserIllustInfoData::IllustInfo{.is_obtain = obtained,
                                                    .id = "Illust_FirstSnow"}));
    }
    static bool NewInAlbum(const std::string& name) {
        return session::ServerDataManager::Instance().GetIllustRedot(
            session::CacheDataManager::Instance().seqTitle, name);
    }
    int Asked() { return mDriver.Server().RequestCount("usergame/illust_obtain_byname"); }

    Ref<IllustLine> mLine = CommandOf<IllustLine>(Kind::IllustLine);
};

TEST_F(Illustrations, ARowWithANarrationKeepsThePictureAndAnotherReplacesIt) {
    EXPECT_GT(Start(mLine, Illust("Illust_FirstSnow")), 60) << "the opening is waited for";
    const Ref<IllustObj> shown = mLine->Current();
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
    // A row with a narration and no picture keeps the one shown, both when the old row ends and
    // when the new one starts.
    End(mLine, Illust("-2", "0/0/0"));
    Start(mLine, Illust("-2", "0/0/0"));
    EXPECT_EQ(mLine->Current(), shown);

    // Naming the same picture again does not keep it open: without a narration the row closes it,
    // and the wait is more than half a second.
    const int closing = End(mLine, Illust("Illust_FirstSnow"));
    EXPECT_GT(closing, 30) << "the closing is waited for";
    EXPECT_FALSE(shown->IsActive());
    // The next row is again an illustration, so the line stays in use; a row of another code, as
    // below, sets mOffGo.
    EXPECT_FALSE(mLine->mOffGo);
    Start(mLine, Illust("Illust_FirstSnow"));
    EXPECT_EQ(mLine->Current(), shown) << "made once and shown again";
    End(mLine, Row("A001"));
    EXPECT_TRUE(mLine->mOffGo);
}

TEST_F(Illustrations, OnlyAnIllustrationListedAndNotYetOwnedIsCollected) {
    // Neither a picture already owned nor one missing from the list may be claimed. The line is
    // ended in each round so that the next Start shows the picture anew.
    for (const std::string& owned : {"Y", ""}) {
        Owns(owned);
        const int before = Asked();
        Start(mLine, Illust("Illust_FirstSnow", "-2", 1));
        mDriver.RunFor(1);
        EXPECT_EQ(Asked(), before) << "owned: " << owned;
        End(mLine, Row("A001"));
    }
    Owns("N");
    Start(mLine, Illust("Illust_FirstSnow", "-2", 1));
    // The total can be compared with 1 because the two rounds above sent nothing.
    mDriver.WaitUntil([&] { return Asked() == 1; }, "the collection");
    mDriver.RunFor(0.5f);
    EXPECT_TRUE(Scene().GetObject().Root()->FindDeep("Toast")->Find("Box")->IsActive());
    EXPECT_TRUE(NewInAlbum("Illust_FirstSnow"));

    // Once collected, it is the player's: shown again, it is neither claimed nor announced again.
    End(mLine, Row("A001"));
    // The cached list is not reset here, so the answer to the first claim must itself have marked
    // the picture as owned.
    Start(mLine, Illust("Illust_FirstSnow", "-2", 1));
    mDriver.RunFor(1);
    EXPECT_EQ(Asked(), 1);
}

TEST_F(Illustrations, AClaimAnsweredOnceTheStoryHasClosedShowsNoToast) {
    Owns("N");
    // The slow answer leaves time to remove the toast after the claim was sent and before it is
    // answered.
    mDriver.AddFault("usergame/illust_obtain_byname", "slow:1");
    Start(mLine, Illust("Illust_FirstSnow", "-2", 1));
    // Removing the toast stands in for the closed story; a late answer must not make another one.
    Scene().GetObject().Root()->FindDeep("Toast")->DestroyImmediate();
    mDriver.WaitUntil([&] { return Asked() == 1; }, "the collection");
    // The answer is kept though nobody is told; however long it takes, no toast follows it.
    mDriver.WaitUntil([&] { return NewInAlbum("Illust_FirstSnow"); }, "the kept answer");
    mDriver.RunFor(0.5f);
    EXPECT_FALSE(FindComponent<classic::StoryToast>()) << "no toast made outside the story";
}

/// A server that lets a chapter end at any row, as the developer's does.
class IllustrationsOnADevelopmentServer : public Illustrations {
protected:
    IllustrationsOnADevelopmentServer() : Illustrations(test::DevelopmentOptions()) {}
};

TEST_F(IllustrationsOnADevelopmentServer,
       AClaimThatLostItsFirstAttemptIsTakenBeforeTheChapterEnds) {
    Owns("N");
    // The first request is lost and the chapter is ended right after Start, so the end has to wait
    // for the second attempt. That makes two requests: the dropped one and the one that was taken.
    mDriver.AddFault("usergame/illust_obtain_byname", "drop");
    Start(mLine, Illust("Illust_FirstSnow", "-2", 1));
    const auto ended =
        net::NetworkStory::Instance().Chapter_End(Enums::ChapterEndType::CHAPTER_END, std::nullopt);
    mDriver.WaitUntil([&] { return ended.IsReady(); }, "the chapter's end");
    EXPECT_TRUE(ended.Get());
    EXPECT_EQ(Asked(), 2);
    // Asks for the picture anew instead of reading the cached list, which would not prove that the
    // claim was stored.
    const auto owned = net::NetworkManager::Instance().UserIllustData(
        session::CacheDataManager::Instance().seqTitle, "Illust_FirstSnow");
    mDriver.WaitUntil([&] { return owned.IsReady(); }, "the album's picture");
    EXPECT_TRUE(owned.Get()) << "the server has it: " << EnumName(owned.Get().status);
}

TEST_F(Illustrations, AMissingIllustrationShowsNothingAndLeavesTapsOn) {
    // With no picture to open, the row ends within a frame, and the touch panel must not stay off.
    EXPECT_LE(Start(mLine, Illust("Illust_Nowhere")), 1);
    EXPECT_FALSE(mLine->Current());
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
}

TEST_F(Illustrations, TheViewerShowsAnIllustrationUntilItIsClosed) {
    const Ref<IllustObj> shown = IllustViewer::Open("Illust_FirstSnow");
    ASSERT_TRUE(shown);
    mDriver.RunFor(1.5f);
    EXPECT_TRUE(shown->IsActive());
    mDriver.Tap({"Popup_IllustViewer//btnClose"});
    mDriver.RunFor(0.5f);
    // Holds whether closing destroys the picture or only hides it, since a dead reference is
    // tested first.
    EXPECT_FALSE(shown && shown->IsActive());
    EXPECT_FALSE(IllustViewer::Open("Illust_Nowhere"));
}

TEST_F(Illustrations, AShownIllustrationDrawsWithTheBuiltInShaders) {
    // Must come before Start, because the picture made there takes its materials from the
    // template. The check includes hidden images.
    StrayShaders("Illust_FirstSnow");
    Start(mLine, Illust("Illust_FirstSnow"));
    const Ref<IllustObj> shown = mLine->Current();
    ASSERT_TRUE(shown);
    ExpectBuiltInShaders(shown->GetComponentsInChildren<Image>(Inactive::Include));
}

}  // namespace
}  // namespace quillmere::test
