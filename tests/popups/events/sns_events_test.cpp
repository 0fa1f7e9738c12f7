#include "popups/events/sns_events.h"

#include <gtest/gtest.h>

#include "engine/base/format.h"
#include "engine/host/host.h"
#include "engine/scene/assets.h"
#include "records/events/notice_data.h"
#include "session/inventory.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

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
    for (const char* link : {"https://quillmere.example/a", "HTTP://quillmere.example/b"}) {
        EXPECT_TRUE(OpenSnsLink(link)) << link;
    }
    for (const char* link : {"mailto:a@b.example", "file:///etc/passwd", "intent://x", ""}) {
        EXPECT_FALSE(OpenSnsLink(link)) << link;
    }
    EXPECT_EQ(opened.size(), 2U);
}

TEST_F(SnsLinkTest, HashtagsWithoutATextAreLeftOut) {
    records::SnsEventData event;
    EXPECT_EQ(HashTags(event), std::nullopt);
    EXPECT_EQ(HashTagsTostring(event), std::nullopt);
    Store().localizationData["tag_a"] = "lanterns";
    Store().localizationData["tag_b"] = "quill";
    event.hashtag_group = {"tag_a", "tag_gone", "tag_b"};
    EXPECT_EQ(HashTags(event), (std::vector<std::string>{"#lanterns", "#quill"}));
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
        AddAsset(path + ".xml", Format(R"(<Object>
            <SnsEvent_Event mSnsEventContents="{0}" mSnsEventBtns="@btn_youtube, @btn_twitter"/>
            <Object name="btn_youtube" include="popups/SnsButton"/>
            <Object name="btn_twitter" include="popups/SnsButton"/></Object>)",
                                       kind));
        const Ref<Object> panel = Instantiate(path, Object::Create("Screen"));
        Step();
        std::vector<std::string> shown;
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
    EXPECT_EQ(Shown(0), std::vector<std::string>{"btn_youtube"});
    EXPECT_EQ(Shown(3), std::vector<std::string>{}) << "a kind that is none of the three";
}

}  // namespace
}  // namespace quillmere::popups
