/*
 * Runs the classic home of a title: a waiting room and a closet that slide past one row of
 * character figures. Start-up fetches the wallet, then Init sets up menu, background and popups,
 * subscribes to session changes and builds the figures last. Figures are kept by character id,
 * while mCharactersId keeps their order for callers that pass a position. StateSetting makes one
 * id current and hands it to the closet, the info panel and, for newer titles, the invitations and
 * speech. isLegacy, set early in Init, picks the tables, the figure type and the way clothes are
 * put on.
 */
#include "titlehome/classic/dress_room_manager.h"

#include <fmt/format.h>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/events/store_review.h"
#include "popups/push/push_manager.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/events/notice_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/event_state.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/managers/bg_manager.h"
#include "story/tables/rows/spine_character_table.h"
#include "titlehome/character_name.h"
#include "titlehome/classic/character_snap.h"
#include "titlehome/classic/closet_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/closet/closet_framing.h"
#include "titlehome/damaged_tables.h"
#include "titlehome/factor_values.h"
#include "titlehome/invite/summon_manager.h"
#include "titlehome/speech/speech_control_manager.h"
#include "titlehome/suggestion/popup_special_story_suggestion.h"
#include "ui/text/factor_text.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::titlehome {

using namespace engine;
using core::Prefs;
using session::Store;
using tables::CharacterTableManager;

namespace {

// The menu's buttons, by their place in `mBtnObj`.
constexpr int kMenuReset = 0;
constexpr int kMenuCollection = 1;
// Init keeps this button off, but its place still counts: dropping the entry from mBtnObj would
// shift the buttons after it.
constexpr int kMenuUnused = 2;
constexpr int kMenuProgress = 3;
constexpr int kMenuCloset = 4;
constexpr int kMenuSnsEvents = 5;
constexpr int kMenuCharacters = 6;
// Off after Init; SummonCheck turns it on when the current character has invitations.
constexpr int kMenuInvitation = 7;

constexpr const char* kMoveClip = "ClosetMoveAni";

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Objects without a CanvasGroup are left alone. Opacity is separate from being active: a button
// can be active and still be invisible at 0.
void SetOpacity(Object& object, float alpha) {
    if (const auto group = object.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

/// The social events that the waiting room offers: visible, of this title, not yet rewarded.
int SnsEventCount() {
    int count = 0;
    for (const auto& event : Store().mSnsEventDataList) {
        if (event->sns_event_contents == 0 && event->mViewOnOff() &&
            event->seq_title == Store().seqTitle && !Store().AlreadyHaveSnsReward(event->tid))
            ++count;
    }
    return count;
}

}  // namespace

QM_COMPONENT(DressRoomManager);

void DressRoomManager::Describe(Schema<DressRoomManager>& s) {
    QM_FIELD(mPopupManager);
    QM_FIELD(mWaitingRoom);
    QM_FIELD(mCloset);
    QM_FIELD(mPopupContent);
    QM_FIELD(mOrgCharacterLegacy);
    QM_FIELD(mOrgCharacter);
    QM_FIELD(mCharContent);
    QM_FIELD(background);
    QM_FIELD(mCharacterSnap);
    QM_FIELD(mClosetManager);
    QM_FIELD(mSummonManager);
    QM_FIELD(mMoveAni);
    QM_FIELD(mMenu);
    QM_FIELD(mBtnMenuIcon);
    QM_FIELD(mFactorBox);
    QM_FIELD(mBtnDress);
    QM_FIELD(mBtnEpisode);
    QM_FIELD(Text_CharName);
    QM_FIELD(Text_Factor);
    QM_FIELD(Text_FactorName);
    QM_FIELD(mSliderFactor);
    QM_FIELD(Text_WaitingDate);
    QM_FIELD(Text_ChapterName);
    QM_FIELD(Text_ChapterNum);
    QM_FIELD(Text_Episode);
    QM_FIELD(mEpisode);
    QM_FIELD(mStoryTicketUI);
    QM_FIELD(Text_StoryTicket);
    QM_FIELD(Text_StoryTicketIcon);
    QM_FIELD(mReturn_TextBox);
    QM_FIELD(mAllinoneIcon);
    QM_FIELD(mBtnObj);
    QM_FIELD(mCharInfo);
    QM_FIELD(mTItleLogo);
    QM_FIELD(mSnsEventBtn);
    QM_FIELD(mEventNoticeBox);
    QM_FIELD(Text_EventMes);
    QM_METHOD(DressRoomExit);
    QM_METHOD(ClosetMoveAnimation);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Menu);
}

// ---- Start-up

void DressRoomManager::OnStart() {
    StartTask([this]() -> Task<> {
        // A task of its own: however it ends, the player is not left behind the curtain.
        co_await StartTask(StartUp());
        core::UIControlManager::Instance().AniSlideInOut(false);
    });
}

// Ends what Init subscribed to, so session changes no longer redraw a home that is disabled.
void DressRoomManager::OnDisable() {
    mSubscriptions.Dispose();
}

Task<> DressRoomManager::StartUp() {
    // Set before the first wait, so the closet is not on view while the wallet is being fetched.
    SetShown(mWaitingRoom, true);
    SetShown(mCloset, false);
    // Despite its name the flag turns true once the first entry has been logged, so the log is
    // sent a single time for as long as the preference is kept.
    if (!Prefs::GetBool("is_first_dressroom", false)) {
        Store().SetQuibLog(Prefs::GetBool("main_start", false) ? "cu_skip_waitroom"
                                                               : "cu_waintingroom");
        Prefs::SetBool("is_first_dressroom", true);
    }
    platform::QUIBManager::Instance().UserCheckBlack();
    // The wallet as the server has it now. Should that fail the player has been told, and the
    // home is built from what the client already knows.
    const auto wealth = co_await net::NetworkManager::Instance().UserWealthData();
    // Only an abandoned request stops here. An ordinary failure goes on to Init.
    if (wealth.IsAbandoned()) co_return;
    co_await Init();
}

Task<> DressRoomManager::Init() {
    const auto title = Store().currentTitleData();
    if (!title) co_return Debug::LogError("DressRoomManager : no title has been entered");
    co_await FetchDamagedTablesAgain();
    // Has to be set before any figure is made or redrawn, as those steps branch on it.
    isLegacy = title->isOld();
    const std::pair<int, bool> switches[] = {{kMenuReset, title->canResetScenario},
                                             {kMenuCollection, title->hasCollection},
                                             {kMenuUnused, false},
                                             {kMenuProgress, title->hasProgress},
                                             {kMenuCloset, title->hasCloset},
                                             {kMenuSnsEvents, SnsEventCount() > 0},
                                             {kMenuCharacters, title->doDisplayCharacter},
                                             {kMenuInvitation, false}};
    for (const auto& [index, shown] : switches) {
        // The scene may bind fewer buttons than the table lists: with six bound, places 6 and 7
        // are skipped.
        if (index < std::ssize(mBtnObj)) SetShown(mBtnObj[index], shown);
    }
    auto& entry = lobby::TitleStartManager::Instance();
    // When the player is to land in the closet, the menu appears at once instead of fading in
    // button by button.
    GetMenuBtn(entry.isClosetOpen);
    InitBackground();
    OpenPopupCheck();
    // The chapter-opening notification is scheduled again for the chapter that now waits.
    if (auto& push = popups::PushManager::Instance(); push.GetStoryPush(title->seq_title)) {
        push.SetStoryPush(title->seq_title, {}, false);
    }

    const int events = SnsEventCount();
    Debug::Log(Format("### [SNS_EVENT] SNS Event Count : {0}", events));
    SetShown(mSnsEventBtn, events > 0);
    StartTask(EventNoticeCheck());
    // ClosetMoveAnimation is a toggle and not an open call; it leads to the closet here only if
    // the waiting room is the current view.
    if (entry.isClosetOpen) ClosetMoveAnimation();

    // Asked for ahead of time without opening anything, so that a later press on Special_Btn can
    // show the popup at once.
    StartTask(SpecialStoryAPI(false));
    core::AudioManager::AudioPlayMusic(Format("sound_bgmd_{0}", Store().seqTitle));

    mSubscriptions.Add(
        Store().reactiveCurrentRouteData().Subscribe(*this, [this](const auto& route) {
            // Stored first, because StoryChapterInfo reads the field and gives up when it is null.
            mChapterRouteData = route;
            StoryChapterInfo();
        }));
    // Accepts whatever arguments an observer passes and ignores them, since CharacterInfo reads
    // the current values itself. One lambda can thus serve subscriptions of different shapes.
    const auto redrawInfo = [this](const auto&...) { CharacterInfo(); };
    mSubscriptions.Add(Store().userData()->Subscribe(*this, {.uniqueFactorObserver = redrawInfo}));
    mSubscriptions.Add(tables::StoryFactorTableManager::Instance().Subscribe(*this, redrawInfo));
    mSubscriptions.Add(
        Store().inventory.SubscribeTicket(*this, {.storyTitle = [this](int) { TicketIconUI(); }}));
    // All-in-one affects two places: the chapter panel with its ticket price, and the closet's
    // display of the chosen costume.
    mSubscriptions.Add(Store().inventory.SubscribeAllinone(*this, [this](bool) {
        StoryChapterInfo();
        if (mClosetManager) mClosetManager->DressUIRefresh();
    }));

    if (title->doDisplayCharacter) {
        // Comes last because it waits at least a frame for each figure it makes; the menu, popups
        // and subscriptions already work by then.
        co_await CharcterSetting();
    } else {
        SetShown(mCharInfo, title->hasCloset);
    }
}

void DressRoomManager::InitBackground() {
    tables::BgManager& groups = tables::BgManager::Instance();
    groups.InitializeFromAssetBundle("BGGroupTableCloset");
    const auto group = groups.FirstValidIndex();
    // Without a valid group the method ends here, so the logo and the sprite replacers below are
    // not touched either.
    if (!group) {
        return Debug::LogErrorFormat("{0} : {1} - 유효한 옷장 배경이 없습니다.", "DressRoomManager",
                                     "InitBackground");
    }
    // An empty name counts as valid but sets no background; the logo is still handled.
    if (!group->empty() && background) {
        background->SetBackground(*group, Vec2(0), Enums::eStoryObjectType::NONE, false);
        Transform& place = background->GetTransform();
        // Centres the background sideways and keeps the height it already has.
        place.SetAnchoredPosition(Vec2(0, place.AnchoredPosition().y));
    }
    const auto title = Store().currentTitleData();
    if (!title) return;
    SetShown(mTItleLogo, title->isTitleImageShown);
    // The number is padded to four digits: title 57 gives lobby_title_logo_0057_001.
    const std::string logo = Format("lobby_title_logo_{0:D4}_001", title->seq_title);
    // Inactive objects are included because the closet is hidden at this point; its replacers
    // would otherwise open without the title's picture.
    for (const auto& replacer : GetComponentsInChildren<ui::UISpriteReplacer>(Inactive::Include)) {
        // A closet tab's replacer takes its category's pictures instead.
        if (!replacer->GetComponent<ClosetTabItem>()) replacer->Replace({logo});
    }
}

void DressRoomManager::OpenPopupCheck() {
    // Offered before the popup info is looked up, so it does not depend on that info being there.
    popups::PopupStoreReview::Open();
    const auto info = Store().OpenPopupInfo();
    if (!info) return;
    auto& popups = popups::BasePopupManager::Instance();
    if (info->free_charge_popup == 1) popups.OpenOfferwallPopup();
    if (info->promotion_popup == 1 && mPopupContent) popups.TitlePackagePopup(mPopupContent, false);
    if (info->progress_popup == 1 && mPopupManager) mPopupManager->SetPopupProgress(true);
    // The key joins title, chapter and character, so the suggestion shows once for each such
    // combination: title 57, chapter 3, character 2 gives 57_3_2_special_story_popup.
    const std::string suggested = Format("{0}_{1}_{2}_special_story_popup", Store().seqTitle,
                                         info->seq_chapter, info->seq_character);
    if (PopupSpecialStorySuggestion::Suggests() && !Prefs::GetBool(suggested, false)) {
        Prefs::SetBool(suggested, true);
        if (mPopupManager) mPopupManager->SetPopupSpecialStorySuggestion(true);
    }
}

Task<> DressRoomManager::EventNoticeCheck() {
    const auto events = Store().Events().GetSaleEventList(Store().seqTitle);
    SetShown(mEventNoticeBox, !events.empty());
    if (events.empty() || !Text_EventMes) co_return;
    std::vector<std::string> lines;
    for (const auto& event : events) lines.push_back(event->event_desc);
    Text_EventMes->SetText(Join(" / ", lines));
    // Gives the new text time to be laid out before its width is read.
    co_await Seconds(0.2);
    Object& ticker = *Text_EventMes->GetObject().Parent();
    const float width = Text_EventMes->GetTransform().Size().x;
    // The parent of the label starts at x 190 and runs to 140 plus the text's width left of zero.
    // A text 300 wide goes from 190 to -440 in ten seconds, then starts over.
    ticker.GetTransform().SetLocalPosition(Vec2(190, 0));
    TweenLocalX(ticker, -140 - width, 10).SetLoops(Tween::kForever);
}

Task<> DressRoomManager::SpecialStoryAPI(bool open) {
    // Cleared before the request, so a press during it or after a failure asks the server again
    // instead of opening a popup without data.
    mSpecialStoryPop = false;
    // A failure has been shown to the player; the next press asks again.
    const auto answer = co_await net::NetworkManager::Instance().ScenarioSubData(Store().seqTitle);
    if (!answer) co_return;
    mSpecialStoryPop = true;
    // Init passes false and only fetches; a press passes true and gets the popup once the answer
    // is there.
    if (open && mPopupManager) mPopupManager->SetPopupSpecialStory(true);
}

// ---- The menu

void DressRoomManager::GetMenuBtn(bool noAnimation) {
    // The choice is kept in the preferences, and the menu starts out open until the player closes
    // it.
    isMenu = Prefs::GetBool("dressroom_menu_btn", true);
    if (!isMenu) {
        // A fade still running is stopped, so it does not go on working through the buttons of a
        // closed menu.
        mMenuAnimation.Stop();
        mMenuAnimation = nullptr;
    } else if (noAnimation && mMenu) {
        for (int i = mMenu->ChildCount() - 1; i >= 0; --i) {
            // An earlier fade may have left buttons at opacity 0; without this they would be
            // active but invisible.
            if (mMenu->Child(i)->IsActiveSelf()) SetOpacity(*mMenu->Child(i), 1);
        }
    } else if (mMenu) {
        SetShown(mMenu, true);
        mMenuAnimation = StartTask(BtnMenuAnimation());
    }
    SetShown(mMenu, isMenu);
    if (mBtnMenuIcon) mBtnMenuIcon->UpdateUI(isMenu);
}

Task<> DressRoomManager::BtnMenuAnimation() {
    // All buttons are made invisible first, then the active ones play their clip from the last to
    // the first, a tenth of a second apart. With four active buttons the last one to appear starts
    // after 0.3 seconds.
    for (int i = 0; i < mMenu->ChildCount(); ++i) SetOpacity(*mMenu->Child(i), 0);
    for (int i = mMenu->ChildCount() - 1; i >= 0; --i) {
        const Ref<Object> button = mMenu->Child(i);
        // A hidden button is passed over before the pause, so it leaves no gap in the rhythm.
        if (!button->IsActiveSelf()) continue;
        if (const auto animation = button->GetComponent<Animation>())
            animation->Play("BtnMenuOnAni");
        co_await Seconds(0.1);
    }
}

// Buttons are told apart by object name, so renaming one in the scene makes its press do nothing,
// without any error.
void DressRoomManager::OnClick_Menu(Ref<Object> pressed) {
    if (!pressed) return;
    const std::string& name = pressed->Name();
    if (name == "btn_menu") {
        // Only the preference is flipped; GetMenuBtn reads it back and updates isMenu, the menu
        // and the icon together.
        Prefs::SetBool("dressroom_menu_btn", !isMenu);
        GetMenuBtn(false);
    } else if (name == "btn_Progress") {
        if (mPopupManager) mPopupManager->SetPopupProgress(true);
    } else if (name == "btn_Collection") {
        if (mPopupManager) mPopupManager->ShowCollection();
    } else if (name == "btn_Album") {
        if (mPopupManager) mPopupManager->ShowAlbum();
    } else if (name == "btn_Return") {
        if (mPopupManager) mPopupManager->SetPopupResetScenario(true);
    }
}

// Works by object name like OnClick_Menu. Names that match no branch are ignored.
void DressRoomManager::OnClick(Ref<Object> pressed) {
    if (!pressed) return;
    const std::string& name = pressed->Name();
    auto& popups = popups::BasePopupManager::Instance();
    if (name == "btn_Back") {
        DressRoomExit();
    } else if (name == "Dress_Btn") {
        ClosetMoveAnimation();
    } else if (name == "btn_Promotion") {
        if (mPopupContent) popups.TitlePackagePopup(mPopupContent, true);
    } else if (name == "btn_Free") {
        popups.MissionEventPopup();
    } else if (name == "btn_Sns") {
        if (mPopupManager) mPopupManager->ShowSnsEvent();
    } else if (name == "Special_Btn") {
        // Opens at once if the data has arrived; otherwise it is requested again, and the popup
        // follows the answer.
        if (mSpecialStoryPop && mPopupManager) {
            mPopupManager->SetPopupSpecialStory(true);
        } else {
            StartTask(SpecialStoryAPI(true));
        }
    } else if (name == "Episode_Btn") {
        EpisodeStart();
    } else if (name == "Ticket") {
        TicketNotice();
    }
}

// ---- The two views

namespace {

/// The strip of the classic home's figures hangs this much lower beside the open closet
/// (home/ClosetMoveAni moves the closet in).
constexpr ClosetDrop kStripDrop{.kneesUp = 158.0F, .whole = 342.0F};

}  // namespace

void DressRoomManager::ClosetMoveAnimation() {
    // Remembered before the flip, because the steps below need to know which view is being left.
    const bool wasCloset = !mIsWaitingRoom;
    mIsWaitingRoom = !mIsWaitingRoom;
    // Leaving the closet dresses the current figure again in what it really wears; a costume that
    // was only tried on would otherwise stay on in the waiting room.
    if (wasCloset) PutDressReset(mCharacterId);
    // Needed in both directions: the closet has to be visible while it slides out as well as in.
    SetShown(mCloset, true);
    if (const Ref<Object> strip = mCharContent ? mCharContent->Parent() : nullptr) {
        FrameBesideCloset(*strip, *mCharContent, !mIsWaitingRoom, isLegacy, kStripDrop);
    }
    if (mMoveAni) {
        // State and time are read before Play, which could start the clip afresh.
        const bool playing = mMoveAni->IsPlaying(kMoveClip);
        const float time = mMoveAni->GetTime();
        // One clip serves both ways: forwards it brings the closet in, backwards it takes it out.
        // A press 0.2 seconds into the slide turns it round from 0.2.
        mMoveAni->SetSpeed(kMoveClip, mIsWaitingRoom ? -1 : 1);
        mMoveAni->Play(kMoveClip);
        // A slide under way turns back from where it is.
        if (playing) mMoveAni->SetTime(time);
    }
    if (mIsWaitingRoom && mClosetManager) {
        // The info panel is put away before the choice is reset, and the chosen cell is let go
        // last.
        mClosetManager->ClosetInfoAnimation(false);
        mClosetManager->ClosetChoiceReset();
        mClosetManager->PreClosetNull();
    }
    if (mBtnDress) mBtnDress->UpdateUI(mIsWaitingRoom);
    if (mSummonManager) mSummonManager->SummonCloset(mIsWaitingRoom);
}

// Back works in two steps: from the closet it returns to the waiting room, and only from there
// does it ask whether to leave the title.
void DressRoomManager::DressRoomExit() {
    if (!mIsWaitingRoom) return ClosetMoveAnimation();
    popups::BasePopupManager::Instance().OpenBasicMesPopup(
        ui::TextTranslator::Translate("{Text_title_exit_check}"), Enums::ButtonType::two,
        Guard([](core::PopupRespond respond, const std::any&) {
            // Any answer other than yes leaves the player where they are.
            if (respond != core::PopupRespond::YES) return;
            core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_POP);
        }));
}

// ---- Characters

Task<> DressRoomManager::CharcterSetting() {
    std::vector<int> ids;
    if (isLegacy) {
        if (const auto scaler = Assets::Current().BuiltIn().LoadTemplate("LegacyTitleScaler")) {
            mScalerMap = scaler->GetComponent<LegacyTitleScaler>()->ToMap();
        }
        // A legacy title that is absent from the map yields no ids, so no figures are made and the
        // snap is set up for zero.
        if (const auto cast = mScalerMap.find(Store().seqTitle); cast != mScalerMap.end()) {
            ids = cast->second.Keys();
        }
    } else {
        for (const auto& character : Store().userData()->userTitleCharacterData()) {
            ids.push_back(character->id);
        }
    }
    // All figures are made before the first is dressed, so their order in the row and in
    // mCharactersId is settled before a character becomes current.
    for (const int id : ids) co_await StartTask(CreateCharacter(id));
    bool first = true;
    for (const int id : ids) {
        if (isLegacy) {
            // An id without a size in the map keeps the scale of 1.
            float scale = 1;
            if (const auto cast = mScalerMap.find(Store().seqTitle); cast != mScalerMap.end()) {
                if (const float* size = cast->second.Find(id)) scale = *size;
            }
            if (const auto figure = GetCharacter(id)) {
                figure->SetId(id);
                figure->GetTransform().SetLocalScale(Vec2(scale));
            }
        }
        // Each in a task of its own, so that a figure that fails costs only itself.
        co_await StartTask(CharDressSetting(id));
        // Noted only after the first dressing: CharDressSetting uses NewCharacter for an id not in
        // this list and SetCharacter from then on.
        if (isLegacy && std::ranges::find(mDressSet, id) == mDressSet.end())
            mDressSet.push_back(id);
        // The first character becomes current as soon as it is dressed, without waiting for the
        // others.
        if (std::exchange(first, false)) StateSetting(id);
    }
    // Counts the figures that were made, not the ids asked for, because an id whose copy failed
    // has no place in the row.
    if (mCharacterSnap) mCharacterSnap->Init(static_cast<int>(mCharactersId.size()));
}

Task<> DressRoomManager::CreateCharacter(int id) {
    // The originals serve only as templates and stay hidden; each copy is switched on below.
    if (mOrgCharacterLegacy) mOrgCharacterLegacy->SetActive(false);
    if (mOrgCharacter) mOrgCharacter->SetActive(false);
    if (!mCharContent) co_return;
    if (!isLegacy) mCharContent->SetActive(true);
    Ref<Object> copy;
    Figure figure;
    // A legacy title without a legacy template falls back to the newer one. In the legacy copy the
    // figure can sit deeper and be inactive, so the search goes through its children.
    if (isLegacy && mOrgCharacterLegacy) {
        copy = mOrgCharacterLegacy->Clone(mCharContent);
        figure = copy->GetComponentInChildren<classic::Character>(Inactive::Include);
    } else if (mOrgCharacter) {
        copy = mOrgCharacter->GetObject().Clone(mCharContent);
        figure = copy->GetComponent<classic::CharacterBase>();
    }
    if (!copy || !figure) co_return;
    copy->SetName(Format("Character_{0}", id));
    copy->SetActive(true);
    co_await NextFrame();
    // The figure can be found by id only from here on, a frame after it was copied. An id that
    // comes twice keeps its first figure and gets no second place in the order.
    if (mCharacters.emplace(id, figure).second) mCharactersId.push_back(id);
    Layout::RebuildNow(*mCharContent);
}

Task<> DressRoomManager::CharDressSetting(int id) {
    const auto figure = GetCharacter(id);
    // The figure's type decides how it is dressed. An id without a figure gives null, which
    // matches neither branch, so nothing happens.
    if (auto* parts = dynamic_cast<classic::Character*>(figure.Get())) {
        const std::string costume = CharacterTableManager::Instance().GetCurrentCostumeInfo(id);
        if (std::ranges::find(mDressSet, id) != mDressSet.end()) {
            parts->SetCharacter(id, costume, Vec2(0), 1);
        } else {
            parts->NewCharacter(id, costume, Vec2(0), 1, false);
        }
        co_await NextFrame();
    } else if (auto* skeleton = dynamic_cast<classic::CharacterGraphic*>(figure.Get())) {
        // insert reports true only for a new id, so Init and the idle motion below run once per
        // figure, however often it is dressed again.
        const bool first = mSkeletonsMade.insert(id).second;
        if (first) skeleton->Init(action::Data_Character::Instance().GetCharacterData(id), true);
        std::vector<std::shared_ptr<records::DressItemData>> dresses;
        // Without user data the list stays empty, but SetDresses is still called, as the wait
        // below depends on its callback.
        if (const auto character = Store().userData()->GetUserTitleCharacterData(id)) {
            for (const std::int64_t tid : character->slots()) {
                dresses.push_back(Store().Closet().GetDressItemData(tid));
            }
        }
        // The callback holds a copy, so both copies have to share one state for the wait to end.
        // The task stays here until SetDresses reports that it is done.
        const Future<bool> repacked;
        skeleton->SetDresses(true, [repacked] { repacked.Set(true); }, dresses);
        co_await repacked;
        // The idle motion starts once; a later redraw changes the clothes, not the pose.
        if (first) skeleton->SetAnimation(0, "action_1", true);
    }
}

// Returns null for an id that has no figure, or none yet; callers have to check.
DressRoomManager::Figure DressRoomManager::GetCharacter(int id) const {
    const auto found = mCharacters.find(id);
    return found == mCharacters.end() ? nullptr : found->second;
}

// Returns before the figure has changed, as the dressing runs in a task of its own.
void DressRoomManager::PutDressReset(int id) {
    StartTask(CharDressSetting(id));
}

// Takes a position in the row, not a character id. A position outside the row is ignored.
void DressRoomManager::NextClosetSetting(int index) {
    if (index >= 0 && index < std::ssize(mCharactersId)) StateSetting(mCharactersId[index]);
}

// Dresses the neighbours of a position again, not the position itself. In a row of four, index 2
// covers places 3 and 1, index 0 only place 1, and index 3 only place 2.
void DressRoomManager::PreviousCharDressReset(int index) {
    if (index + 1 < std::ssize(mCharactersId)) PutDressReset(mCharactersId[index + 1]);
    if (index > 0 && index - 1 < std::ssize(mCharactersId)) PutDressReset(mCharactersId[index - 1]);
}

void DressRoomManager::StateSetting(int id) {
    // Set first, because CharacterInfo and the closet's later redraws work with the current
    // character.
    mCharacterId = id;
    if (mClosetManager) mClosetManager->ClosetCategorySetting(id);
    CharacterInfo();
    if (!isLegacy) {
        // Legacy titles skip this, so their invitation button stays off as Init left it.
        SummonCheck();
        if (const auto speech = GetSpeechManager()) speech->SpeechInit(id);
    }
}

// Looked up on this same object at each call; it can be missing, so check the result.
Ref<SpeechControlManager> DressRoomManager::GetSpeechManager() const {
    return GetComponent<SpeechControlManager>();
}

float DressRoomManager::FactorRatio(int value, int maxValue) {
    // The cast keeps the fraction: 30 of 40 gives 0.75, where whole numbers would give 0. A
    // maximum of 0 gives 0 instead of a division by zero, and a value above the maximum gives more
    // than 1.
    return maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0;
}

// The name stands at the top of its panel, over the factor's row; without that row it stands in
// the middle.
void DressRoomManager::PlaceCharacterName(bool overFactor) {
    if (!Text_CharName || !Text_CharName->GetObject().Parent()) return;
    Transform& place = Text_CharName->GetTransform();
    // Taken once, before the name is first moved; read later, it could be the middle position
    // instead of the original one.
    if (!mNameTop) mNameTop = place.AnchoredPosition().y;
    const float panel = Text_CharName->GetObject().Parent()->GetTransform().Size().y;
    // A panel 100 high with a name 40 high gives y -30.
    const float middle = -(panel - place.Size().y) / 2;
    place.SetAnchoredPosition(Vec2(place.AnchoredPosition().x, overFactor ? *mNameTop : middle));
}

void DressRoomManager::CharacterInfo() {
    const auto factor = Store().GetMainUniqueFactor(mCharacterId);
    SetShown(mFactorBox, factor != nullptr);
    if (factor && Text_FactorName) Text_FactorName->SetText(factor->name);
    PlaceCharacterName(factor != nullptr);
    // A character without a row of its own shows no name rather than the one before.
    if (Text_CharName) Text_CharName->SetText("");
    if (Text_Factor) Text_Factor->SetText("");
    if (mSliderFactor) mSliderFactor->SetValue(0);

    std::string name;
    int value = 0;
    if (isLegacy) {
        // Without a row the method ends with the name, percentage and slider already cleared
        // above.
        const auto row = CharacterTableManager::Instance().GetCharacterServerTable(mCharacterId);
        if (!row) return;
        name = row->FullName();
        if (Text_CharName) Text_CharName->SetText(name);
        // Has to return here, because the lines below the branches read the factor's maximum.
        if (!factor) {
            return Debug::Log("DressRoomManager : 메인 유니크 팩터 정보가 없습니다. (" + name +
                              ")");
        }
        // Legacy titles look the value up by the factor's link id, newer ones by its sequence
        // number; the two are not interchangeable.
        value = StoryFactorValue(factor->linkToolFactorId);
    } else {
        name = NewerCharacterName(mCharacterId);
        if (Text_CharName) Text_CharName->SetText(name);
        if (!factor) {
            return Debug::Log("DressRoomManager : 메인 유니크 팩터 정보가 없습니다. (" +
                              FigureName(mCharacterId) + ")");
        }
        value = TotalFactorValue(factor->seqFactor);
    }
    const float ratio = FactorRatio(value, factor->maxValue);
    if (Text_Factor)
        Text_Factor->SetText(Format("{0}%", ui::FactorPercent(value, factor->maxValue)));
    if (mSliderFactor) mSliderFactor->SetValue(ratio);
}

void DressRoomManager::SummonCheck() {
    const bool invites = !Store().GetSummonDataList(mCharacterId).empty();
    if (kMenuInvitation < std::ssize(mBtnObj) && mBtnObj[kMenuInvitation]) {
        mBtnObj[kMenuInvitation]->SetActive(invites);
        // The menu's fade sets every child to opacity 0 and then passes over inactive ones, so a
        // button switched on later has to be made visible here too.
        SetOpacity(*mBtnObj[kMenuInvitation], invites ? 1 : 0);
    }
    if (invites && mSummonManager) mSummonManager->SummonCheck(mCharacterId);
}

void DressRoomManager::SummonFail_Closet(int id) {
    // Searches from the end, so the last match counts. In a row of ids 11, 12, 13, the id 12 is
    // one step from the back and gives 3 - 1 - 1 = 1. An unknown id gives 0, the first place.
    const auto last = std::ranges::find(mCharactersId.rbegin(), mCharactersId.rend(), id);
    const int index =
        last == mCharactersId.rend() ? 0 : static_cast<int>(mCharactersId.rend() - last - 1);
    if (mCharacterSnap) mCharacterSnap->SkipCharacter(index);
    // A toggle here as well: the closet opens only if the waiting room is the current view.
    ClosetMoveAnimation();
}

}  // namespace quillmere::titlehome
