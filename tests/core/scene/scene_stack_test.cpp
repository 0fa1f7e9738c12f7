/*
 * Drives the scene stack, its popups and the shared UI in a test world, frame by frame. A request
 * to the stack is only noted when made and is taken up on a later frame, so tests step, wait until
 * the stack is idle and then compare a short picture of it. Popups are mostly built hidden, opened
 * through a PopupManager, and answer through a callback or an awaited result. Several tests act in
 * the middle of a change on purpose, and there the number of frames matters.
 */
#include <functional>
#include <optional>
#include <tuple>

#include "core/scene/bc_scene.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "support/engine/world_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace core;
using enum BCSceneManager::ACTION;

class SceneStack : public WorldTest {
protected:
    SceneStack() {
        // Has to come before UIControl is created below, which is taken from the packed assets.
        UsePackedAssets();
        for (const std::string name : {"A", "B", "C", "Scene_Main", "Scene_DressRoom"}) {
            AddAsset("scenes/" + name + ".xml", "<Object><BCScene/><PopupManager/></Object>");
        }
        Instantiate("base/UIControl");
    }

    static BCSceneManager& Stack() { return BCSceneManager::Instance(); }
    static UIControlManager& Ui() { return UIControlManager::Instance(); }

    // The first step is needed because IsChanging is still false right after a request; without it
    // the wait would end before the change began.
    void Settle() {
        Step();
        ASSERT_TRUE(RunUntil([] { return !Stack().IsChanging(); }));
    }
    // Asserts only that the request was taken, not that it succeeded: a push of a scene already in
    // use passes here and reports its error later.
    void Do(BCSceneManager::ACTION action, const std::string& scene = "") {
        ASSERT_TRUE(Stack().Action(action, scene));
        Settle();
    }
    void PressBack() {
        Input::Current().FeedBack();
        Step();
    }
    /// Top first; a loaded scene is marked "*" when shown and "~" when hidden.
    static std::string Picture() {
        std::string picture;
        for (const auto& entry : Stack().GetSceneInfo()) {
            const Ref<Object> root = Scenes::Current().RootOf(entry->name);
            picture += entry->name + (!root ? "" : root->IsActive() ? "*" : "~");
        }
        return picture;
    }
    // The fields become attributes of the UILayer. The popup starts hidden, so it shows only once
    // the manager opens it, and 7 is the data its callback gets back.
    Ref<UILayer> Open(const std::string& fields, PopupManager::CALLBACK callback = {}) {
        const Ref<Object> popup = Build(R"(<Object active="false"><UILayer )" + fields +
                                        "/><Object><Image/></Object></Object>");
        return FindComponent<PopupManager>()->OpenPopup(popup, std::move(callback), 7);
    }
};

TEST_F(SceneStack, EachActionLeavesTheRightScenesLoaded) {
    // Each row starts from the stack that the row before it left. ACTION_PUSH unloads the scene
    // below, while ACTION_PUSHFORADD keeps it loaded but hidden; a pop of the only scene changes
    // nothing.
    const std::tuple<BCSceneManager::ACTION, std::string, std::string> steps[] = {
        {ACTION_REPLACE, "A", "A*"},    {ACTION_POP, "", "A*"},
        {ACTION_PUSH, "B", "B*A"},      {ACTION_PUSHFORADD, "C", "C*B~A"},
        {ACTION_POP, "", "B*A"},        {ACTION_PUSHFORADD, "C", "C*B~A"},
        {ACTION_POPFORNAME, "A", "A*"}, {ACTION_PUSH, "B", "B*A"},
        {ACTION_REPLACE, "C", "C*A"},   {ACTION_REFRESH, "", "C*A"},
    };
    for (const auto& [action, scene, picture] : steps) {
        Do(action, scene);
        EXPECT_EQ(Picture(), picture) << EnumName(action);
    }
    // Puts B above A and drops C, which was on top, and the data goes to B.
    Stack().Action(ACTION_INSERT, "A", "B", SceneData{{"title", 5}});
    Settle();
    EXPECT_EQ(Picture(), "B*A");
    EXPECT_FALSE(Scenes::Current().IsLoaded("C"));
    EXPECT_EQ(std::any_cast<int>(Stack().TopScene()->GetData("title")), 5);

    Do(ACTION_PUSH, "A");
    EXPECT_TRUE(TookError("[A] is already in use."));
    // A name that is not in the stack must not empty it on the way down.
    Do(ACTION_POPFORNAME, "B");
    EXPECT_TRUE(TookError("can not find [B]."));
    EXPECT_EQ(Picture(), "B*A");
}

TEST_F(SceneStack, APopOfTheLastSceneRaisesExitAndAPopHandsNoData) {
    int exits = 0;
    // Exit is raised in place of the pop, and the last scene stays loaded.
    Stack().Exit.Add(Stack(), [&] { ++exits; });
    Do(ACTION_REPLACE, "A");
    Do(ACTION_POP);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Picture(), "A*");

    // Pushing C unloads B, so the pop has to load B again, and the data of this push is not kept
    // for it.
    Stack().Action(ACTION_PUSH, "B", SceneData{{"title", 5}});
    Settle();
    Do(ACTION_PUSH, "C");
    Do(ACTION_POP);
    EXPECT_EQ(Picture(), "B*A");
    EXPECT_FALSE(Stack().TopScene()->GetData("title").has_value()) << "B was loaded anew";
}

TEST_F(SceneStack, TheCurtainWaitsForTheLastHookOnceForEachSceneThatAWalkUnloads) {
    int calls = 0;
    // The returned 2 s are how long loading waits for the curtain, so at 1.5 s the scene must not
    // be loaded yet.
    Stack().SceneFadeIn.Add(Stack(), [&](Enums::SceneAniType) {
        ++calls;
        return 2.0f;
    });
    Stack().Action(ACTION_PUSH, "A");
    RunFor(1.5f);
    EXPECT_FALSE(Scenes::Current().IsLoaded("A")) << "the curtain of the first hook is shorter";
    Settle();
    EXPECT_EQ(calls, 1);

    Do(ACTION_PUSH, "B");
    Do(ACTION_PUSHFORADD, "C");
    // Leaves out the calls made while building the stack C, B, A, with B hidden.
    calls = 0;
    Do(ACTION_POPFORNAME, "A");
    EXPECT_EQ(calls, 2) << "once for the hidden B, once for the change";
    EXPECT_EQ(Picture(), "A*");
}

TEST_F(SceneStack, TheLastRequestWinsAndNoneIsTakenDuringAChange) {
    EXPECT_TRUE(Stack().Action(ACTION_PUSH, "A"));
    // Asked for in the same frame, this replaces the first request, so A never enters the stack.
    // Once the change runs, a further request is refused.
    EXPECT_TRUE(Stack().Action(ACTION_PUSH, "B"));
    Step();
    EXPECT_FALSE(Stack().Action(ACTION_PUSH, "C"));
    Settle();
    EXPECT_EQ(Picture(), "B*");
}

TEST_F(SceneStack, ARefusedPopDoesNotDisableTheBackKey) {
    Do(ACTION_PUSH, "A");
    Stack().Action(ACTION_PUSH, "B");
    // Waits for the loading only and not for the end of the change, so that EndScene asks for its
    // pop while the stack still refuses it. The back key must work afterwards.
    ASSERT_TRUE(RunUntil([] { return Scenes::Current().IsLoaded("B"); }));
    Stack().TopScene()->EndScene();
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(Picture(), "A*");
}

TEST_F(SceneStack, TheBackKeyDoesNotCancelAChangeThatWasJustAskedFor) {
    Do(ACTION_PUSH, "A");
    Stack().Action(ACTION_PUSH, "B");
    // Pressed before the push is taken up: the push goes ahead, and the key does not turn it into
    // a pop.
    PressBack();
    Settle();
    EXPECT_EQ(Picture(), "B*A");
}

TEST_F(SceneStack, OnTheLobbyTheBackKeyHoldsARequestForOneFrame) {
    Do(ACTION_PUSH, "Scene_Main");
    Stack().Action(ACTION_PUSH, "B");
    // The step in here would normally start the change; on the lobby it starts one frame later,
    // and the request is not lost.
    PressBack();
    EXPECT_FALSE(Stack().IsChanging());
    Step();
    EXPECT_TRUE(Stack().IsChanging());
    Settle();
    EXPECT_EQ(Picture(), "B*Scene_Main");
}

TEST_F(SceneStack, TheLobbyOpensTheCurtainAndAnswersTheBackKeyItself) {
    Do(ACTION_PUSH, "A");
    Ui().LoadScene(ACTION_PUSH, Enums::Scene::Scene_Main);
    Settle();
    // The key must not pop the lobby, although A lies beneath it.
    PressBack();
    RunFor(2);
    EXPECT_EQ(Picture(), "Scene_Main*A");
    EXPECT_TRUE(FindObject("Curtain"));
    // The call starts the opening of the curtain and returns its length, so the run ends just
    // after the curtain has gone.
    RunFor(Ui().AniSlideInOut(false) + 0.1f);
    EXPECT_FALSE(FindObject("Curtain"));
}

TEST_F(SceneStack, TapsAreHeldThroughAChangeWhateverAskedForIt) {
    // Both ways lead from B back to A, so each round begins with the same stack.
    const std::tuple<std::string, std::function<void()>> doors[] = {
        {"a request", [] { Ui().LoadScene(ACTION_POP); }},
        {"the back key", [this] { PressBack(); }},
    };
    Do(ACTION_PUSH, "A");
    for (const auto& [door, ask] : doors) {
        Do(ACTION_PUSH, "B");
        ask();
        Step();
        EXPECT_TRUE(FindObject("TapLock")) << door;
        Settle();
        // The lock is looked for one frame after the change has ended, not in the same one.
        Step();
        EXPECT_FALSE(FindObject("TapLock")) << door;
        EXPECT_EQ(Picture(), "A*") << door;
    }
}

TEST_F(SceneStack, ASceneChangeClosesPopupsAndColoursTheFadeOnlyWhenItFades) {
    int closings = 0;
    // Counts the times that popups are told to close, once for each of the four changes below.
    Ui().onCloseAllPopups.Add(Stack(), [&] { ++closings; });
    const auto curtain = Ui().GetObject().FindDeep("Fade")->GetComponent<Image>();

    Ui().LoadScene(ACTION_PUSH, Enums::Scene::Scene_Main, Enums::SceneAniType::FadeInOut, "ff0000");
    EXPECT_EQ(curtain->GetColor(), Color(1, 0, 0, 0));
    Settle();
    // Blue marks whether the next call paints again. "#ff0000" differs as text from the "ff0000"
    // before it, so it is applied; asked for a second time it is skipped, and the blue stays.
    curtain->SetColor(Color(0, 0, 1, 0));
    Ui().LoadScene(ACTION_PUSH, Enums::Scene::Scene_DressRoom, Enums::SceneAniType::FadeInOut,
                   "#ff0000");
    EXPECT_EQ(curtain->GetColor(), Color(1, 0, 0, 0)) << "another text of the colour";
    Settle();
    curtain->SetColor(Color(0, 0, 1, 0));
    Ui().LoadScene(ACTION_POP, Enums::Scene::None, Enums::SceneAniType::FadeInOut, "#ff0000");
    EXPECT_EQ(curtain->GetColor(), Color(0, 0, 1, 0)) << "the colour applied last";
    Settle();
    Ui().LoadScene(ACTION_PUSH, Enums::Scene::Scene_DressRoom, Enums::SceneAniType::Slide,
                   "00ff00");
    EXPECT_EQ(curtain->GetColor(), Color(0, 0, 1, 0)) << "a slide";
    Settle();
    EXPECT_EQ(closings, 4);

    // This change fails as well, since the scene is not in the stack, but the count must stay at 4
    // even so.
    Ui().LoadScene(ACTION_POPFORNAME, Enums::Scene::Scene_Intro);
    Settle();
    EXPECT_TRUE(TookError("can not find [Scene_Intro]."));
    EXPECT_EQ(closings, 4) << "the way back to the intro keeps its message";
}

TEST_F(SceneStack, AToastEndsOnTheFirstFrameAfterItsTimeUnlessItWaitsToBeEnded) {
    const auto toast = Ui().GetObject().FindDeep("Toast")->GetComponent<Animation>();
    Ui().ShowToast("first", 1.5f);
    RunFor(1.45f);
    EXPECT_FALSE(toast->IsPlaying("TostAniEnd"));
    RunFor(0.1f);
    EXPECT_TRUE(toast->IsPlaying("TostAniEnd"));

    // The last argument turns off the timed end, so the toast stays until ShowToastEnd.
    Ui().ShowToast("second", 1.5f, false);
    RunFor(5);
    EXPECT_FALSE(toast->IsPlaying("TostAniEnd"));
    Ui().ShowToastEnd();
    EXPECT_TRUE(toast->IsPlaying("TostAniEnd"));
    RunFor(1);
    // An empty message shows no toast at all.
    Ui().EventMessage("");
    EXPECT_FALSE(toast->IsPlaying("TostAni"));
    ui::TextTranslator::SetTranslateHandler(
        [](SystemLanguage, std::string_view text) { return std::string(text); });
    Ui().EventMessage("a reward");
    EXPECT_TRUE(toast->IsPlaying("TostAni"));
    EXPECT_EQ(Ui().GetObject().FindDeep("Toast")->GetComponentInChildren<Text>()->GetSourceText(),
              "{Text_mes_17}")
        << "the server's words are not shown";
}

TEST_F(SceneStack, AButtonAnswersOnceAndTheBackKeyDoesNot) {
    Do(ACTION_PUSH, "A");
    std::vector<PopupRespond> answers;
    const auto record = [&](PopupRespond respond, const std::any& data) {
        EXPECT_EQ(std::any_cast<int>(data), 7);
        answers.push_back(respond);
    };
    const auto lower = Open("", record);
    Step(2);
    const auto upper = Open(R"(mDestroy="true")", record);
    // Only the top popup darkens what is behind it; otherwise two dimmers would add up.
    EXPECT_EQ(lower->GetComponentInChildren<Image>()->Alpha(), 0);
    EXPECT_EQ(upper->GetComponentInChildren<Image>()->Alpha(), 0.5859375f);

    // Closes the upper popup without calling back, and mDestroy removes its object, so the
    // reference turns empty.
    PressBack();
    EXPECT_FALSE(upper);
    lower->OnClickBtYes();
    // The popup has been answered already, so this second click must add nothing.
    lower->OnClickBtNo();
    RunFor(0.5f);
    EXPECT_EQ(answers, std::vector{PopupRespond::YES});
    EXPECT_FALSE(lower->IsActive());
    EXPECT_FALSE(Ui().PopupBgCheck());
}

TEST_F(SceneStack, AnAwaitedOpeningEndsWithItsAnswerOrElseWithClose) {
    Do(ACTION_PUSH, "A");
    const auto reopen = [](UILayer& popup) {
        FindComponent<PopupManager>()->OpenPopup(&popup.GetObject());
    };
    const std::tuple<std::string, std::function<void(UILayer&)>, PopupRespond> endings[] = {
        {"button", [](UILayer& popup) { popup.OnClickBtNo(); }, PopupRespond::NO},
        {"back key", [this](UILayer&) { PressBack(); }, PopupRespond::CLOSE},
        {"reset", [](UILayer& popup) { popup.CallBackReset(); }, PopupRespond::CLOSE},
        {"reopening", reopen, PopupRespond::CLOSE},
        {"destruction", [](UILayer& popup) { popup.GetObject().Destroy(); }, PopupRespond::CLOSE},
    };
    // The awaited answer arrives for every ending, while the callback runs for the button alone.
    for (const auto& [ending, end, expected] : endings) {
        bool called = false;
        const Ref<UILayer> popup = Open("", [&](PopupRespond, const std::any&) { called = true; });
        std::optional<PopupRespond> answer;
        Spawn([&answer, popup]() -> Task<> { answer = co_await popup->Answered(); });
        Step(2);
        EXPECT_FALSE(answer) << ending;

        end(*popup);
        RunFor(0.5f);
        EXPECT_EQ(answer, expected) << ending;
        EXPECT_EQ(called, ending == "button") << ending;
        // A popup that was reset or opened again is still showing and would cover the next
        // round's. The reference is tested first because one ending destroys the object.
        if (popup && popup->IsActive()) popup->CallBackEndLayer();
        Step();
    }
}

TEST_F(SceneStack, TheBackKeyLeavesWhatForbidsItAndAnEndLockedSceneInPlace) {
    Do(ACTION_PUSH, "A");
    Do(ACTION_PUSH, "B");
    const auto popup = Open(R"(backKeyEnable="false")");
    PressBack();
    Settle();
    EXPECT_TRUE(popup->IsActive());
    // With the popup gone, the next press reaches the scene, which its own lock keeps in place.
    popup->OnClickBtClose();

    Stack().TopScene()->isEndSceneLock = true;
    PressBack();
    Settle();
    EXPECT_EQ(Picture(), "B*A");
}

TEST_F(SceneStack, ThePopupBelowHearsOfItsReturnATenthOfASecondAfterTheOneAboveCloses) {
    Do(ACTION_PUSH, "A");
    const auto lower = Open("");
    int returns = 0;
    // Set before the upper popup opens, and called once: not yet at 0.05 s after the close, but by
    // 0.15 s.
    lower->onReturn = [&] { ++returns; };
    Step(2);
    const auto upper = Open("");
    Step(2);
    upper->OnClickBtYes();
    RunFor(0.05f);
    EXPECT_EQ(returns, 0);
    RunFor(0.1f);
    EXPECT_EQ(returns, 1);
}

TEST_F(SceneStack, TwoPopupsOfOneGroupTakeTheSharedDimmerInTurn) {
    Do(ACTION_PUSH, "A");
    // A reference, so each check below reads the counts as they are at that moment.
    const auto& session = session::CacheDataManager::Instance();
    const auto first = Open(R"(groupId="5")");
    const auto second = Open(R"(groupId="5")");
    RunFor(0.25f);
    EXPECT_TRUE(first->IsActive() && !second->IsActive());
    EXPECT_EQ(session.popupCount, 1);
    EXPECT_EQ(session.popupWaitCount, 0) << "the pass that opened the first writes its count last";
    EXPECT_TRUE(Ui().PopupBgCheck());

    // The count drops as soon as the popup is answered, but the second one opens only on a later
    // pass, here within 0.25 s.
    first->OnClickBtYes();
    EXPECT_EQ(session.popupCount, 0);
    RunFor(0.25f);
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(session.popupCount, 1);
    EXPECT_TRUE(Ui().PopupBgCheck());
}

TEST_F(SceneStack, PopupsOfOneGroupWaitForEachOther) {
    Do(ACTION_PUSH, "A");
    const auto first = Open(R"(groupId="5")");
    const auto second = Open(R"(groupId="5")");
    const auto other = Open(R"(groupId="7")");
    RunFor(0.15f);
    EXPECT_TRUE(first->IsActive() && !second->IsActive() && !other->IsActive());
    RunFor(1);
    // The popup of another group opens although the first is still showing; the second waits until
    // its own group is free.
    EXPECT_TRUE(!second->IsActive() && other->IsActive());
    first->OnClickBtClose();
    RunFor(0.15f);
    EXPECT_TRUE(second->IsActive());
}

TEST_F(SceneStack, TheDimmerDoesNotOutliveTheSceneOfItsPopup) {
    Do(ACTION_PUSH, "A");
    const auto popup = Open("");
    Do(ACTION_PUSH, "B");
    // Closed only after the push has unloaded A, the scene it was opened in; the dimmer must go
    // all the same.
    popup->OnClickBtClose();
    RunFor(0.5f);
    EXPECT_FALSE(Ui().PopupBgCheck());
}

TEST_F(SceneStack, TheIndicatorHidesFiveSecondsAfterItsLastShowing) {
    Ui().ShowIndicator();
    RunFor(4);
    // Starts the five seconds again: the indicator is still there 8.9 s after the first showing,
    // and gone 5.1 s after this one.
    Ui().ShowIndicator();
    RunFor(4.9f);
    EXPECT_TRUE(FindObject("Indicator"));
    RunFor(0.2f);
    EXPECT_FALSE(FindObject("Indicator"));
}

TEST_F(SceneStack, APopupQueuedAgainByItsOwnCallbackKeepsTheNewData) {
    Do(ACTION_PUSH, "A");
    // Declared ahead of its assignment because the callback captures it by reference and uses it
    // later.
    Ref<UILayer> popup;
    int answered = 0;
    popup = Open(R"(groupId="5")", [&](PopupRespond, const std::any&) {
        // Queues the same popup from within its own answer, with 8 as data. If closing cleared the
        // data after the callback, the second answer would lose the 8.
        FindComponent<PopupManager>()->OpenPopup(
            popup->GetObject(),
            [&](PopupRespond, const std::any& data) { answered = std::any_cast<int>(data); }, 8);
    });
    for (int opening = 0; opening < 2; ++opening) {
        // A popup with a group waits for a later pass, so it must be showing before it can be
        // clicked.
        ASSERT_TRUE(RunUntil([&] { return popup->IsActive(); }));
        popup->OnClickBtYes();
    }
    EXPECT_EQ(answered, 8);
}

TEST_F(SceneStack, AnAnimatedPopupHidesAfterItsClipUnlessItWasOpenedAgain) {
    Do(ACTION_PUSH, "A");
    const Ref<Object> popup = Build(R"(<Object><UILayer_Anim mAnim="@" mEndAnimationName="Out"/>
        <Animation><Clip name="Out"><Track y="0:0 0.5:9"/></Clip></Animation></Object>)");
    PressBack();
    // Comes while the closing clip of 0.5 s is playing, and the end of that clip must not hide the
    // popup that was just opened again.
    FindComponent<PopupManager>()->OpenPopup(popup);
    RunFor(1);
    EXPECT_TRUE(popup->IsActive());

    PressBack();
    EXPECT_TRUE(popup->IsActive());
    // Longer than the clip: the popup was still active right after the key and is hidden once the
    // clip is over.
    RunFor(0.6f);
    EXPECT_FALSE(popup->IsActive());
}

}  // namespace
}  // namespace quillmere::test
