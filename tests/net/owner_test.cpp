/*
 * Checks what becomes of a server answer when the popup, scene or title visit it was asked under
 * goes away before the answer is read. The tests send a call through NetworkManager, change the
 * screens while the answer is pending, let the transfers through until the call is ready, and then
 * compare the store with the call's result. Storing and telling are judged apart: a caller whose
 * screen has gone gets an abandoned result although the data may still be stored. The order is
 * what is being tested, so the screens must change after the send and before the transfers are
 * pumped.
 */
#include "net/owner.h"
#include "core/scene/bc_layer.h"
#include "core/scene/bc_scene.h"
#include "core/scene/bc_scene_manager.h"
#include "engine/io/http.h"
#include "engine/scene/object.h"
#include "net/insist.h"
#include "net/network_manager.h"
#include "net/server_url.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "support/services/scripted_server.h"
#include "support/services/store_test.h"

namespace quillmere::net {
namespace {

using core::BCSceneManager;

/// A scene with a popup over it, on a server that answers the notice list with one notice.
class NetOwner : public test::StoreTest {
protected:
    NetOwner() {
        Constants::ServerUrl::SERVER_BASE_URL = mServer.Url();
        Store().sessionID = "session";
        mServer.Answer("event/notice", R"({"total_count": 1, "list": [{"title": "Lanterns"}]})");
        // The popup is a child of the scene's own object, so destroying the scene takes the popup
        // with it. Both scene files must be registered before the push and the later replace that
        // load them by name.
        AddAsset("scenes/Here.xml", R"(<Object><BCScene/>
            <Object name="Box"><UILayer/></Object></Object>)");
        AddAsset("scenes/There.xml", "<Object><BCScene/></Object>");
        BCSceneManager::Instance().Action(BCSceneManager::ACTION_PUSH, "Here");
        RunFor(2);
        // Looked up after the run that completes the push, then hidden, so that a test starts with
        // the scene alone and opens the popup itself.
        mBox = engine::FindObject("Box");
        Show(false);
    }

    // Dereferences the box, so it must not be called once the scene "Here" has been left.
    void Show(bool shown) const { mBox->SetActive(shown); }
    /// Runs the world until `done`, letting the transfers through.
    bool RunTransfersUntil(const std::function<bool()>& done) {
        // Each poll waits on the transfers before it looks at `done`, because the answers come
        // over HTTP and not from the world's own stepping.
        return RunUntil([&] {
            mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(20));
            return done();
        });
    }
    /// Sends from the popup, which closes a frame later.
    template <class Sender>
    auto SendFromAClosingPopup(const Sender& send) {
        Show(true);
        const auto call = send();
        // The step is what makes the closing count. A popup hidden in the same frame as the send
        // still leaves its caller told, as the first test shows.
        Step();
        Show(false);
        return call;
    }
    /// What became of an answer: whether the store took it, and whether its caller heard of it.
    struct Fate {
        // The two flags are independent, and the defaulted comparison lets a test check both in
        // one expectation.
        bool stored = false;
        bool told = false;
        bool operator==(const Fate&) const = default;
    };
    // kStoredOnly is the usual fate of an answer whose screen has gone: the data is kept, but the
    // caller gets an abandoned result.
    static constexpr Fate kRead{true, true}, kStoredOnly{true, false};
    /// Runs `send`, lets `meanwhile` change the screens or the title before the answer is read,
    /// and says whether its caller heard of it.
    template <class Sender>
    bool ToldAfter(const Sender& send, const std::function<void()>& meanwhile) {
        // No transfer is waited for between the send and `meanwhile`, so the change comes before
        // the answer is read. Being told means not being abandoned, so a refusal that reaches its
        // caller would count as told too.
        const auto call = send();
        meanwhile();
        EXPECT_TRUE(RunTransfersUntil([&] { return call.IsReady(); }));
        return !call.Get().IsAbandoned();
    }
    /// Opens title 7, as the title's home does, with a new visit.
    void OpenTitleSeven() {
        // Starts from fresh user data, so that an equip or a choice stored by an earlier case
        // cannot pass for one stored by the next.
        Store().SetUserData(nullptr);
        User().userTitleInfoNewData = Make<records::UserTitleInfoNewData>("{}");
        Store().OpenTitle(Make<records::TitleData>(R"({"seq_title":7})"));
        // The catalogue needs the record as well, because the favourite checks read it through
        // GetTitleData(7) and not through the open title.
        Store().SetTitleData(7, Store().currentTitleData());
    }
    // Destroys the scene's object directly, without a scene manager action, so no other scene is
    // put in its place until a test replaces it.
    void LeaveTheScene() { BCSceneManager::Instance().TopScene()->GetObject().Destroy(); }

    /// Asks for the notices, lets `meanwhile` change the screens before the answer is read, and
    /// says what became of it.
    Fate ReadAfter(const std::function<void()>& meanwhile) {
        // Cleared first, so that a list left by an earlier read cannot count as stored.
        Store().noticeData = nullptr;
        const auto call = NetworkManager::Instance().NoticeData();
        meanwhile();
        EXPECT_TRUE(RunTransfersUntil([&] { return call.IsReady(); }));
        const bool stored = Store().noticeData && !Store().noticeData->notice_list.empty();
        // The server accepts this request, so a failed result can only mean an abandoned one. That
        // is what lets the result's truth value stand for `told` on the next line.
        EXPECT_EQ(call.Get().IsAbandoned(), !call.Get());
        return {stored, static_cast<bool>(call.Get())};
    }

    test::ScriptedServer mServer;
    // Becomes null once its object is destroyed, which a later test checks before hiding the popup
    // again.
    engine::Ref<engine::Object> mBox;
};

TEST_F(NetOwner, ACallerIsToldOnlyWhileThePopupAndSceneItAskedFromAreOpen) {
    const auto nothing = [] {};
    EXPECT_EQ(ReadAfter(nothing), kRead);

    Show(true);
    EXPECT_EQ(ReadAfter(nothing), kRead) << "its popup is still open";
    // Open, ask, close without a step in between gives {true, true}. The same sequence with a step
    // before the closing, just below, gives {true, false}.
    EXPECT_EQ(ReadAfter([this] { Show(false); }), kRead)
        << "closed as it asked, for what comes next";
    Show(true);
    EXPECT_EQ(ReadAfter([this] {
                  Step();
                  Show(false);
              }),
              kStoredOnly)
        << "its scene is still there";
    EXPECT_TRUE(WasLogged("Late answer of event/notice dropped: its popup is gone"));

    Show(true);
    // The same object is active again when the answer is read, yet the caller is not told: a
    // request belongs to one opening of the popup, not to the popup object.
    EXPECT_EQ(ReadAfter([this] {
                  Step();
                  Show(false);
                  Show(true);
              }),
              kStoredOnly)
        << "the popup was opened again, for something else";
    // Closed before the next request, so that the request belongs to the scene alone and the log
    // names the scene as what has gone.
    Show(false);

    // Left at once, as the scene stack unloads it, before the answer can come.
    EXPECT_EQ(ReadAfter([this] { LeaveTheScene(); }), kStoredOnly) << "nothing else is gone";
    EXPECT_TRUE(WasLogged("Late answer of event/notice dropped: its scene is gone"));
    // Puts a new scene on top. The box went with the old one, so Show is of no use from here on.
    BCSceneManager::Instance().Action(BCSceneManager::ACTION_REPLACE, "There");
    RunFor(2);
    EXPECT_EQ(ReadAfter(nothing), kRead) << "asked from the scene that is open now";
}

TEST_F(NetOwner, AnEquipOrAFavouriteWhosePopupHasClosedIsStillStored) {
    // The equip's answer is stored in the user's data for the open title, so a visit must exist
    // before anything is sent.
    OpenTitleSeven();
    mServer.Answer("usergame/favorite", R"({"seq_title":7,"is_favorite":1})");
    mServer.Answer("usergame/dress_equip",
                   R"({"user_character_equip_info":[{"seq_character":3}]})");
    // Whether its caller heard of it.
    const auto fromAClosingPopup = [&](auto send) {
        const auto call = SendFromAClosingPopup(send);
        EXPECT_TRUE(RunTransfersUntil([&] { return call.IsReady(); }));
        return !call.Get().IsAbandoned();
    };

    // The heart is changed on the server whatever screen follows: its caller hears of it.
    EXPECT_TRUE(
        fromAClosingPopup([] { return NetworkManager::Instance().UserFavoriteAction(7, true); }));
    EXPECT_EQ(Store().GetTitleData(7)->favorite_yn, 1);
    // The caller is not told, yet character 3 from the answer is found in the user's data below,
    // so storing does not depend on anyone listening.
    EXPECT_FALSE(fromAClosingPopup([] {
        return NetworkManager::Instance().UserEquipDress(7, Enums::DressEquipType::TAKE_ON, 11, 0,
                                                         3);
    }));
    EXPECT_TRUE(User().GetUserTitleCharacterData(3));
}

TEST_F(NetOwner, AnAnswerIsStoredAfterItsSceneIsLeftButNotAfterItsTitlesVisit) {
    mServer.Answer("usergame/favorite", R"({"seq_title":7,"is_favorite":1})");
    mServer.Answer("usergame/dress_equip",
                   R"({"user_character_equip_info":[{"seq_character":3}]})");
    mServer.Answer("usergame/choice", R"({"list":[{"id":"Dress_Coat"}]})");
    using Meanwhile = std::function<void()>;
    // The senders take `meanwhile` as a parameter, so that the table below can pair each kind of
    // request with either way of leaving.
    const auto equip = [this](const Meanwhile& meanwhile) {
        return ToldAfter(
            [] {
                return NetworkManager::Instance().UserEquipDress(7, Enums::DressEquipType::TAKE_ON,
                                                                 11, 0, 3);
            },
            meanwhile);
    };
    const auto favourite = [this](const Meanwhile& meanwhile) {
        return ToldAfter([] { return NetworkManager::Instance().UserFavoriteAction(7, true); },
                         meanwhile);
    };
    const auto choose = [this](const Meanwhile& meanwhile) {
        return ToldAfter(
            [] {
                return NetworkManager::Instance().Choice(
                    {.action_type = Enums::ActionType::SAVE, .target_choice = "Fitting_2"});
            },
            meanwhile);
    };
    // These predicates read the store when they are called, so they must run after the answer has
    // been handled, not when the table is built.
    const auto equipped = [] { return static_cast<bool>(User().GetUserTitleCharacterData(3)); };
    const auto chosen = [] { return User().HasObtainChoiceKey("Dress_Coat"); };
    const auto isFavourite = [] { return Store().GetTitleData(7)->favorite_yn == 1; };
    // `kept` is the expected result of `stored`, and `told` is whether the caller should hear of
    // it. It defaults to false because each case leaves the scene it asked from.
    struct Case {
        const char* what;
        std::function<bool(const Meanwhile&)> send;
        std::function<bool()> stored;
        bool leavesTheTitle;
        bool kept;
        bool told = false;
    };
    const Case cases[] = {
        {"an equip, its scene left", equip, equipped, false, true},
        {"an equip, its title left and entered again", equip, equipped, true, false},
        {"a free choice, its scene left", choose, chosen, false, true},
        {"a free choice, its title left and entered again", choose, chosen, true, false},
        // A favourite is of a title of the catalogue, whichever is open, and its caller is told
        // whatever screen follows, so that the posters showing the heart follow the server.
        {"a favourite, its scene left", favourite, isFavourite, false, true, true},
        {"a favourite, its title left and entered again", favourite, isFavourite, true, true, true},
    };
    int scene = 0;
    for (const Case& c : cases) {
        // Each case destroys its scene, so the next one registers and opens a scene under a new
        // name, Case0 to Case5.
        const std::string name = "Case" + std::to_string(scene++);
        AddAsset("scenes/" + name + ".xml", "<Object><BCScene/></Object>");
        BCSceneManager::Instance().Action(BCSceneManager::ACTION_REPLACE, name);
        RunFor(2);
        // The visit must be opened before the send, so that the request is tied to it.
        OpenTitleSeven();
        const bool told = c.send([&] {
            LeaveTheScene();
            // Opens the same title 7 again, so the title number still matches when the answer
            // comes and only the visit differs. An equip or a choice must then be dropped, or it
            // would land in the new visit's data.
            if (c.leavesTheTitle) OpenTitleSeven();
        });
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(c.stored(), c.kept) << c.what;
    }
    // Only the requests tied to a visit are expected in the log; the favourite is stored in both
    // of its cases.
    for (const char* path : {"usergame/dress_equip", "usergame/choice"}) {
        EXPECT_TRUE(WasLogged(std::string("Late answer of ") + path +
                              " dropped: the title's visit is gone"))
            << path;
    }
}

TEST_F(NetOwner, ARefusalWhosePopupHasClosedStillHasTheWalletAskedForAgain) {
    using Sender = std::function<Call<>()>;
    const std::pair<const char*, Sender> cases[] = {
        {"event/notice", [] { return NetworkManager::Instance().NoticeData(); }},
        {"usergame/dress_equip", [] {
             return NetworkManager::Instance().UserEquipDress(7, Enums::DressEquipType::TAKE_ON, 11,
                                                              0, 1);
         }}};
    for (const auto& [path, send] : cases) {
        mServer.Answer(path, "{}", 3001);
        // Counted afresh for each case, because the first case has already caused one wallet
        // request. The check below then demands exactly one more.
        const std::size_t asked = mServer.Sent("usergame/info").size();
        const auto call = SendFromAClosingPopup(send);
        // Waits for both events, since the wallet request is a separate one and may reach the
        // server after the refused call is ready.
        EXPECT_TRUE(RunTransfersUntil([&] {
            return call.IsReady() && mServer.Sent("usergame/info").size() > asked;
        })) << path;
        EXPECT_TRUE(call.Get().IsAbandoned()) << path << ": nobody is left to be told";
        EXPECT_EQ(mServer.Sent("usergame/info").size(), asked + 1) << path;
    }
    EXPECT_FALSE(WasLogged("네트워크 에러 코드")) << "no error popup for a screen that is gone";
}

TEST_F(NetOwner, TheWalletsOwnAnswerIsStoredAfterItsPopupHasClosed) {
    mServer.Answer("usergame/info", R"({"user_info": {"present": 4}})");
    // Set to 0 first, so that the 4 checked at the end can only have come from the answer.
    Store().inventory.present.Set(0);
    Show(true);
    const auto call = NetworkManager::Instance().UserWealthData();
    Step();
    Show(false);
    EXPECT_TRUE(RunUntil([&] {
        mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(20));
        return call.IsReady();
    }));
    EXPECT_TRUE(call.Get().IsAbandoned()) << "nobody is left to be told";
    EXPECT_EQ(Store().inventory.present.Get(), 4) << "the wallet is no screen's";
}

TEST_F(NetOwner, WhoInsistsAsksAgainForAnAnswerDroppedWithItsPopup) {
    Store().noticeData = nullptr;
    Show(true);
    // Stays empty until the coroutine has its final result, which is what the wait below looks
    // for.
    std::optional<Result<>> insisted;
    const engine::TaskHandle task = engine::Spawn([&]() -> engine::Task<> {
        insisted = co_await Insist([] { return NetworkManager::Instance().NoticeData(); });
    });
    // The popup closes a frame after the first request, so that answer is dropped and Insist asks
    // again, now with only the scene open.
    Step();
    Show(false);
    EXPECT_TRUE(RunTransfersUntil([&] { return insisted.has_value(); }));
    EXPECT_TRUE(WasLogged("Late answer of event/notice dropped: its popup is gone"));
    ASSERT_TRUE(insisted);
    EXPECT_TRUE(*insisted) << "asked again from the scene";
    // One request from under the popup and one from the scene.
    EXPECT_EQ(mServer.Sent("event/notice").size(), 2u);
}

TEST_F(NetOwner, AScreenThatAsksJustAfterOpeningAPopupOverItselfIsToldOnceThatPopupHasClosed) {
    const core::BCScene& scene = *BCSceneManager::Instance().TopScene();
    const core::BCLayer& popup = *mBox->GetComponent<core::BCLayer>();
    // Opens the popup, asks for `asker`, lets `meanwhile` change the screens, and closes the
    // popup a frame later, before the answer comes.
    const auto fate = [&](const engine::Component& asker, const std::function<void()>& meanwhile) {
        Store().noticeData = nullptr;
        Show(true);
        // AskFrom names the asker explicitly. Without it the request would belong to the popup
        // that has just opened on top, as the plain calls in the first test do.
        const auto call = AskFrom(asker, [] { return NetworkManager::Instance().NoticeData(); });
        meanwhile();
        Step();
        // The last case destroys the scene and the popup with it, so there may be nothing left to
        // hide.
        if (mBox) Show(false);
        EXPECT_TRUE(RunTransfersUntil([&] { return call.IsReady(); }));
        const bool stored = Store().noticeData && !Store().noticeData->notice_list.empty();
        return Fate{stored, static_cast<bool>(call.Get())};
    };
    const auto nothing = [] {};

    EXPECT_EQ(fate(scene, nothing), kRead) << "the scene asked for itself, not for the popup";
    EXPECT_EQ(fate(popup, nothing), kStoredOnly) << "the popup asked for itself";
    // Must stay the last case, because it destroys the objects that `scene` and `popup` refer to.
    EXPECT_EQ(fate(scene, [] { BCSceneManager::Instance().TopScene()->GetObject().Destroy(); }),
              kStoredOnly)
        << "its scene has been left: nobody is told, though the answer is kept";
}

TEST_F(NetOwner, AManagerThatAsksForTheGameIsToldWhicheverScreenItAskedUnderHasGone) {
    // Asks from under the popup, as a manager does on its own behalf, then lets `meanwhile`
    // change the screens a frame later, before the answer comes.
    const auto fate = [&](const std::function<Call<>()>& ask,
                          const std::function<void()>& meanwhile) {
        Store().noticeData = nullptr;
        Show(true);
        const auto call = ask();
        // The step comes before the change, so that a closed popup would cost an ordinary caller
        // its answer.
        Step();
        meanwhile();
        EXPECT_TRUE(RunTransfersUntil([&] { return call.IsReady(); }));
        const bool stored = Store().noticeData && !Store().noticeData->notice_list.empty();
        return Fate{stored, static_cast<bool>(call.Get())};
    };
    const auto forTheGame = [] {
        // Detaches only the request made inside the lambda from the screens. The plain request
        // checked below shows that the next one belongs to the popup again.
        return AskForTheGame([] { return NetworkManager::Instance().NoticeData(); });
    };
    const auto closeThePopup = [this] { Show(false); };

    EXPECT_EQ(fate(forTheGame, closeThePopup), kRead) << "the popup it asked under has closed";
    EXPECT_EQ(fate([] { return NetworkManager::Instance().NoticeData(); }, closeThePopup),
              kStoredOnly)
        << "what is asked after it belongs to the popup again";
    EXPECT_EQ(
        fate(forTheGame, [] { BCSceneManager::Instance().TopScene()->GetObject().Destroy(); }),
        kRead)
        << "the scene it asked under has been left";
}

}  // namespace
}  // namespace quillmere::net
