/*
 * Checks the links, hashtags, panels and buttons of the social network events. The panel tests
 * build a small panel from markup, with a button for each of two networks, and read which buttons
 * stay active for the events in the store. The button tests tap such buttons and count two effects
 * apart from each other: pages opened, through the host's onOpenUrl, and rewards asked for,
 * through the scripted server. Both depend on user_sns_event_list, the ids of the events already
 * claimed, which are matched against each event's tid.
 */
#include "popups/events/sns_events.h"

#include <gtest/gtest.h>

#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/host/host.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "records/commerce/shop_data.h"
#include "records/events/notice_data.h"
#include "session/inventory.h"
#include "session/shop_state.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {
namespace {

using namespace engine;

class SnsLinkTest : public test::StoreTest {
protected:
    engine::Tracked mOwner;
};

TEST_F(SnsLinkTest, OnlyWebPagesAreOpened) {
    std::vector<std::string> opened;
    engine::Host::Current().onOpenUrl.Add(mOwner,
                                          [&](const std::string& url) { opened.push_back(url); });
    // The scheme of a URL is case-insensitive, so the capital letters must not lead to a refusal.
    for (const char* link : {"https://quillmere.example/a", "HTTP://quillmere.example/b"}) {
        EXPECT_TRUE(OpenSnsLink(link)) << link;
    }
    for (const char* link : {"mailto:a@b.example", "file:///etc/passwd", "intent://x", ""}) {
        EXPECT_FALSE(OpenSnsLink(link)) << link;
    }
    // Only the two accepted links reach the host; the four refused ones, the empty one among them,
    // must not.
    EXPECT_EQ(opened.size(), 2U);
}

TEST_F(SnsLinkTest, HashtagsWithoutATextAreLeftOut) {
    records::SnsEventData event;
    // An event without hashtags gives no value at all, which differs from an empty list or an
    // empty text.
    EXPECT_EQ(HashTags(event), std::nullopt);
    EXPECT_EQ(HashTagsTostring(event), std::nullopt);
    Store().localizationData["tag_a"] = "lanterns";
    Store().localizationData["tag_b"] = "quill";
    event.hashtag_group = {"tag_a", "tag_gone", "tag_b"};
    // The key without a text disappears entirely, leaving neither its name nor a lone hash sign,
    // and the others keep their order.
    EXPECT_EQ(HashTags(event), (std::vector<std::string>{"#lanterns", "#quill"}));
    // A space follows each tag, so the text ends in one.
    EXPECT_EQ(HashTagsTostring(event), "#lanterns #quill ");
}

// A panel of one kind of content with a button for each of two networks.
class SnsPanelTest : public test::StoreTest {
protected:
    SnsPanelTest() {
        UsePackedAssets();
        Object::Create("Texts")->AddComponent<ui::TextContainer>();
        ui::TextContainer::instance()->LoadBuiltIn("system");
    }
    // Makes a visible event. In these tests network 0 belongs to the YouTube button and network 2
    // to the Twitter one.
    static records::Ptr<records::SnsEventData> Event(std::int64_t tid, int contents, int title,
                                                     int network) {
        auto event = std::make_shared<records::SnsEventData>();
        event->tid = tid;
        event->sns_event_contents = contents;
        event->seq_title = title;
        event->sns_type = network;
        event->view_onoff = "Y";
        return event;
    }
    /// The networks whose buttons the panel of `kind` shows, or none when it hid itself.
    std::vector<std::string> Shown(int kind) {
        const std::string path = Format("test/SnsKind{0}", kind);
        // The kind is written into the markup, so each kind gets an asset path of its own.
        AddAsset(path + ".xml", Format(R"(<Object>
            <SnsEvent_Event mSnsEventContents="{0}" mSnsEventBtns="@btn_youtube, @btn_twitter"/>
            <Object name="btn_youtube" include="popups/SnsButton"/>
            <Object name="btn_twitter" include="popups/SnsButton"/></Object>)",
                                       kind));
        const Ref<Object> panel = Instantiate(path, Object::Create("Screen"));
        Step();
        std::vector<std::string> shown;
        // A panel with nothing to show switches itself off as a whole, so its buttons say nothing
        // and are not read.
        if (!panel->IsActiveSelf()) return shown;
        for (const char* name : {"btn_youtube", "btn_twitter"}) {
            if (panel->Find(name)->IsActiveSelf()) shown.emplace_back(name);
        }
        panel->Destroy();
        return shown;
    }
};

TEST_F(SnsPanelTest, APanelShowsOnlyTheEventsOfItsOwnKind) {
    Store().seqTitle = 7;
    Store().inventory.user_sns_event_list = {3};
    // Title 7's open event on YouTube, its claimed one on Twitter, and title 8's.
    Store().mSnsEventDataList = {Event(1, 0, 7, 0), Event(3, 0, 7, 2), Event(4, 0, 8, 2),
                                 Event(5, 3, 0, 0), Event(6, 3, 0, 2)};
    // Event 1 is all that remains for kind 0: event 3 is claimed, event 4 belongs to title 8 while
    // title 7 is the current one, and events 5 and 6 are of another kind.
    EXPECT_EQ(Shown(0), std::vector<std::string>{"btn_youtube"});
    // Events 5 and 6 do have kind 3 and are visible and unclaimed, so only the kind itself can
    // keep them out.
    EXPECT_EQ(Shown(3), std::vector<std::string>{}) << "a kind that is none of the three";

    auto hidden = Event(8, 2, 0, 0);
    hidden->view_onoff = "N";
    Store().mSnsEventDataList = {hidden, Event(9, 1, 0, 2)};
    EXPECT_EQ(Shown(2), std::vector<std::string>{}) << "its only event is hidden";
    // Event 9 is visible and unclaimed but names no illustration. That empty name must not count
    // as a match when no illustration is open.
    EXPECT_EQ(Shown(1), std::vector<std::string>{}) << "no illustration is open";
}

TEST_F(SnsPanelTest, AnIllustrationPanelShowsTheOpenIllustrationsUnclaimedEvents) {
    const auto night = Event(21, 1, 0, 0);
    night->illust_resource = "illust_night";
    const auto claimed = Event(22, 1, 0, 2);
    claimed->illust_resource = "illust_night";
    const auto logbook = Event(23, 1, 0, 2);
    logbook->illust_resource = "illust_logbook";
    Store().mSnsEventDataList = {night, claimed, logbook};
    Store().inventory.user_sns_event_list = {22};
    // A reference to the manager's own field: each pass below writes it before the panel is built,
    // and the panel picks its events by it.
    auto& open = core::UIControlManager::Instance().mCurrentIllustName;
    // Both night and claimed belong to illust_night, but 22 is on the claimed list, so only the
    // YouTube button is left there. The logbook's single event is on Twitter. A name without
    // events and an empty name both hide the panel.
    const struct {
        std::string open;
        std::vector<std::string> shown;
    } cases[] = {
        {"illust_night", {"btn_youtube"}},
        {"illust_logbook", {"btn_twitter"}},
        {"illust_gone", {}},
        {"", {}},
    };
    for (const auto& [name, shown] : cases) {
        open = name;
        EXPECT_EQ(Shown(1), shown) << name;
    }
}

// The general panel's buttons: a claimed event stays listed, and only a post pays again.
class SnsButtonTest : public test::EventPopupsTest {
protected:
    SnsButtonTest() {
        // Counts the pages opened, whichever button asked for them.
        engine::Host::Current().onOpenUrl.Add(mOwner, [this](const std::string&) { ++mOpened; });
        AddAsset("test/SnsGeneral.xml", R"(<Object>
            <SnsEvent_Event mSnsEventContents="2" mSnsEventBtns="@btn_youtube, @btn_twitter"/>
            <Object name="btn_youtube" include="popups/SnsButton"/>
            <Object name="btn_twitter" include="popups/SnsButton"/></Object>)");
    }
    // The tests pass 3 as the action for a follow and 1 for a post; that is what decides whether a
    // claimed event pays again.
    static records::Ptr<records::SnsEventData> Event(std::int64_t tid, int network, int action) {
        auto event = std::make_shared<records::SnsEventData>();
        event->tid = tid;
        event->sns_event_contents = 2;
        event->sns_type = network;
        event->event_type = action;
        event->view_onoff = "Y";
        event->aos_link = "https://quillmere.example/" + std::to_string(tid);
        return event;
    }

    engine::Tracked mOwner;
    int mOpened = 0;
};

TEST_F(SnsButtonTest, AClaimedFollowOnlyOpensItsPageAndAPostPaysOnEveryTap) {
    // Both events start as claimed, so any difference between the two buttons comes from their
    // action alone.
    Store().inventory.user_sns_event_list = {1, 2};
    Store().mSnsEventDataList = {Event(1, 0, 3), Event(2, 2, 1)};
    const Ref<Object> panel = Instantiate("test/SnsGeneral", Object::Create("Screen"));
    Step();
    const auto follow = panel->Find("btn_youtube")->GetComponent<SnsEvent_ExcuteBtn>();
    const auto post = panel->Find("btn_twitter")->GetComponent<SnsEvent_ExcuteBtn>();
    ASSERT_TRUE(follow->GetObject().IsActiveSelf()) << "a claimed event stays listed";
    // This is the label of a claimed event, shown where an unclaimed one would name its reward.
    EXPECT_EQ(follow->GetObject().Find("Gem/Label")->GetComponent<Text>()->GetText(),
              ui::TextTranslator::Translate("{Text_sns_btn_1}"));

    follow->ExcuteSnsEvent();
    Pump(1);
    EXPECT_EQ(mOpened, 1);
    // The follow opened its page, but no reward was asked for.
    EXPECT_TRUE(mServer.Sent("usergame/sns_reward").empty());

    for (int tap = 0; tap < 2; ++tap) {
        mServer.Answer("usergame/sns_reward", "{}");
        post->ExcuteSnsEvent();
        Pump(1);
        ASSERT_TRUE(Shows("Popup_Reward"));
        // The reward popup is closed before the next round, so that finding it again proves that
        // the second tap paid too.
        Popups().CloseAllPopup();
        Pump(1);
    }
    EXPECT_EQ(mServer.Sent("usergame/sns_reward").size(), 2U);
    // One page from the follow and one from each of the two taps on the post.
    EXPECT_EQ(mOpened, 3);
}

TEST_F(SnsButtonTest, AFollowClaimedHereIsClaimedInTheNextPanelBeforeTheServerSaysSo) {
    Store().mSnsEventDataList = {Event(1, 0, 3)};
    // Each call builds a new panel, so the second one has to learn of the claim from shared state
    // and not from the first button.
    const auto follow = [] {
        const Ref<Object> panel = Instantiate("test/SnsGeneral", Object::Create("Screen"));
        return panel->Find("btn_youtube")->GetComponent<SnsEvent_ExcuteBtn>();
    };
    // The answer is empty and names no claimed events, so the claim can only be known afterwards
    // if the client notes it itself.
    mServer.Answer("usergame/sns_reward", "{}");
    follow()->ExcuteSnsEvent();
    Pump(1);
    ASSERT_TRUE(Shows("Popup_Reward"));
    Popups().CloseAllPopup();

    const auto again = follow();
    Step();
    EXPECT_EQ(again->GetObject().Find("Gem/Label")->GetComponent<Text>()->GetText(),
              ui::TextTranslator::Translate("{Text_sns_btn_1}"));
    again->ExcuteSnsEvent();
    Pump(1);
    EXPECT_EQ(mServer.Sent("usergame/sns_reward").size(), 1U) << "the server would refuse it";
    // Both taps open the page, though only the first one asked for the reward.
    EXPECT_EQ(mOpened, 2);
}

TEST_F(SnsButtonTest, ASecondTapWhileTheClaimIsOnItsWayOnlyOpensThePage) {
    Store().mSnsEventDataList = {Event(1, 0, 3), Event(2, 2, 1)};
    const Ref<Object> panel = Instantiate("test/SnsGeneral", Object::Create("Screen"));
    Step();
    // The post is used because it would otherwise pay on every tap. If only one request is sent,
    // it is the claim still under way that held back the second.
    const auto post = panel->Find("btn_twitter")->GetComponent<SnsEvent_ExcuteBtn>();
    mServer.Answer("usergame/sns_reward", "{}");
    post->ExcuteSnsEvent();
    // No frame runs since the first tap, so its answer cannot have arrived yet.
    post->ExcuteSnsEvent();
    Pump(1);
    EXPECT_EQ(mOpened, 2);
    EXPECT_EQ(mServer.Sent("usergame/sns_reward").size(), 1U);
    EXPECT_TRUE(Shows("Popup_Reward"));
}

TEST_F(SnsButtonTest, ARewardThatTheCatalogueLacksIsNotWrittenOut) {
    // The catalogue gets a single product, number 50 with a quantity of 10. The first event's
    // reward points to it, while the second one's 999 is not there.
    auto item = std::make_shared<records::ShopProductData::ProductItemList>();
    item->seq_product = 50;
    item->item_qny = 10;
    Store().Shop().shopProductData->product_item_list = {item};
    Store().mSnsEventDataList = {Event(1, 0, 3), Event(2, 2, 3)};
    Store().mSnsEventDataList[0]->reward_id = 50;
    Store().mSnsEventDataList[1]->reward_id = 999;
    const Ref<Object> panel = Instantiate("test/SnsGeneral", Object::Create("Screen"));
    Step();
    // "Gem" is the part of the button that tells the reward, and it can be hidden without hiding
    // the button.
    const Ref<Object> known = panel->Find("btn_youtube")->Find("Gem");
    EXPECT_TRUE(known->IsActiveSelf());
    EXPECT_EQ(known->Find("Label")->GetComponent<Text>()->GetText(),
              ui::Phrase("{Text_mes_26}", 10));
    EXPECT_TRUE(panel->Find("btn_twitter")->IsActiveSelf()) << "the event is still shown";
    // Without a product there is no quantity to write, so only the reward part goes away.
    EXPECT_FALSE(panel->Find("btn_twitter")->Find("Gem")->IsActiveSelf());
}

}  // namespace
}  // namespace quillmere::popups
