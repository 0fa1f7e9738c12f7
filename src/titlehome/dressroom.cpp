/*
 * Builds the home of the current title and steers it while it is open. Enabling attaches the
 * observers and starts the music; starting runs the load, which checks the tables, fills the
 * labels and the menus, creates the characters one by one and then offers the popups. Afterwards
 * swipes and buttons act through the scene for the figures, the animator for the views and the
 * summary for the title. The title and its route come from the shared store, so they must be set
 * before the component starts.
 */
#include "titlehome/dressroom.h"

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/scene/bc_scene.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/events/store_review.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "story/classic/stage/character_base.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/damaged_tables.h"
#include "titlehome/progress/popup_progress.h"
#include "titlehome/scene.h"
#include "titlehome/suggestion/popup_special_story_suggestion.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::titlehome {

using namespace engine;
using core::Prefs;
using popups::BasePopupManager;
using records::TitleData;
using session::Store;

namespace {

/// Gets a picture into the disk cache without keeping it.
Future<bool> WarmImageCache(const std::string& url) {
    // The callback holds a copy of this future, which shares its state with the one returned. It
    // is set to true whatever is delivered, so a waiter learns that the request has ended, not
    // that the picture is good.
    const Future<bool> delivered;
    session::FileDownManager::Instance().GetImageLoad(
        url, Store().GetImageCrcData(url), [delivered](const auto&) { delivered.Set(true); });
    return delivered;
}

std::vector<int> CastOf(const TitleData& title, const LegacyTitleScaler::Map& classicCasts) {
    // An older title takes its cast from the scaler map, and one without an entry there gets no
    // figures at all. Other titles take the characters in the user's data.
    if (title.isOld()) {
        const auto cast = classicCasts.find(title.seq_title);
        return cast == classicCasts.end() ? std::vector<int>() : cast->second.Keys();
    }
    std::vector<int> ids;
    for (const auto& character : Store().userData()->userTitleCharacterData()) {
        ids.push_back(character->id);
    }
    return ids;
}

}  // namespace

QM_COMPONENT(Dressroom);

void Dressroom::Describe(Schema<Dressroom>& s) {
    QM_FIELD(mSummary);
    QM_FIELD(mMainScenario);
    QM_FIELD(mMenuSwitch);
    QM_FIELD(mCloset);
    QM_FIELD(mScene);
    QM_FIELD(mPsWear);
    QM_FIELD(mPopupProgress);
    QM_FIELD(mRootCanvas);
    QM_FIELD(mExternalCanvas);
    QM_FIELD(mUiRoot);
    QM_FIELD(mAnimator);
    QM_FIELD(mCameraMode);
    QM_FIELD(mBtnSuggestion);
    QM_FIELD(mSwipeThreshould);

    QM_METHOD(StoreTitle);
    QM_METHOD(RestoreTitle);
    QM_METHOD(ResetTitle);
    QM_METHOD(SetTitleWithLocaleKey);
    QM_METHOD(SetTitleWithTranslateKey);
    QM_METHOD(ShowMenu);
    QM_METHOD(ShowSideview);
    QM_METHOD(SetCameraMode);
    QM_METHOD(ChangeCurrentCharacterBegin);
    QM_METHOD(ChangeCurrentCharacterEnd);
    QM_METHOD(ChangeCurrentCharacter);
    QM_METHOD(SetCharacterWithIdOrderOffset);
    QM_METHOD(CurrentCharacter);
    QM_METHOD(EscapeLayer);
    QM_METHOD(StartGame);
    QM_METHOD(OpenProgress);
    QM_METHOD(OpenCloset);
    QM_METHOD(CloseCloset);
    QM_METHOD(OnRemoveAllDresses);
    QM_METHOD(OpenPurchaseDress);
    QM_METHOD(OpenSpecialStory);
    QM_METHOD(OpenSpecialStorySuggestion);
    QM_METHOD(OpenResetScenario);
    QM_METHOD(OpenAlbum);
    QM_METHOD(OpenCollection);
    QM_METHOD(OpenSummon);
}

void Dressroom::OnEnable() {
    // Disabling drops these subscriptions, so they have to be restored each time the home is
    // enabled again.
    restoreObservers();
    core::AudioManager::AudioPlayMusic(Format("sound_bgmd_{0}", Store().seqTitle));
}

void Dressroom::restoreObservers() {
    // The guard keeps a subscription that is still alive, so calling this twice does not make the
    // handler run twice per change.
    if (!mRecentDressDisposable) {
        mRecentDressDisposable = mCloset.Subscribe(*this, [this](const Closet::Entry& entry) {
            // The selection is cleared and the panel rebuilt before the menu changes. An entry
            // leads to the closet menu, an empty one to the view named "None".
            if (const auto container = mCloset.closetContainer())
                container->SetSelectedItem(nullptr);
            mCloset.ResetMenuPanel();
            ShowMenu(entry ? "Closet" : "None");
        });
    }
    if (!mCurrentCharacterDisposable && mScene) {
        mCurrentCharacterDisposable = mScene->reactiveCurrentCharacter().Subscribe(
            *this, [this](const Scene::Figure& figure) {
                // The current character can be empty, and the closet may have no container; the
                // closet is filled again only when both are there.
                if (const auto container = mCloset.closetContainer(); figure && container)
                    container->Init(figure->id());
            });
    }
    // New costumes can arrive through either of the two user records watched below, so both lead
    // to the same redraw.
    const auto redraw = [this](const auto&...) { mCloset.ResetMenuPanel(); };
    const auto& user = Store().userData();
    // Made anew each time, so that there is never more than one.
    mGetItemDisposable.Dispose();
    mGetItemDisposable = user->Subscribe(*this, {.userTitleItemObserver = redraw});
    mGetLegacyItemDisposable.Dispose();
    mGetLegacyItemDisposable = user->Subscribe(*this, {.legacyCostumeSetObserver = redraw});
}

void Dressroom::OnStart() {
    StartTask([this]() -> Task<> {
        // A task of its own: however it ends, the player is not left behind the curtain.
        co_await StartTask(Load());
        core::UIControlManager::Instance().AniSlideInOut(false);
    });
}

void Dressroom::OnDisable() {
    mRecentDressDisposable.Dispose();
    mCurrentCharacterDisposable.Dispose();
    mGetItemDisposable.Dispose();
    mGetLegacyItemDisposable.Dispose();
    mSummary.Dispose();
    mMainScenario.Dispose();
    if (mScene) mScene->Dispose();
}

Task<> Dressroom::Load() {
    const int titleId = Store().seqTitle;
    // A root set in the template wins; the lookup by name is only the fallback, and without either
    // the load ends here.
    if (!mUiRoot) mUiRoot = GetObject().Find("UICanvas");
    if (!mUiRoot)
        co_return Debug::LogFormat("Dressroom : UI 구성이 없습니다. (title - {0})", titleId);
    const auto title = Store().currentTitleData();
    if (!title) co_return Debug::LogError("Dressroom : no title has been entered");
    // This has to finish before the logo is looked up further down, since a damaged bundle could
    // not supply it.
    co_await FetchDamagedTablesAgain();
    mMenuSwitch.SetFromTitle(*title);

    // After a failure, which the player has been told of, the home does without side stories.
    const auto sideStories = co_await net::NetworkManager::Instance().ScenarioSubData(titleId);
    if (sideStories.IsAbandoned()) co_return;

    // The download starts here and is awaited only after the characters are made, so the two waits
    // overlap instead of adding up.
    const Future<bool> picture = WarmImageCache(title->introduce_image_url);
    mScene->InitBackground();
    // Must come before ResetTitle, which reads this flag to choose between the name and a blank.
    mSummary.SetShowTitleText(title->isTitleTextShown);
    ResetTitle();
    ShowLogo(*title);
    ShowSideview("Common");
    ShowMenu("Common");
    mMainScenario.Bind(*this, Store().reactiveCurrentRouteData());
    // The button is optional in the template. Both subscriptions below use it without a further
    // test, so they are made only inside this branch.
    if (mBtnSuggestion) {
        mSuggestionDisposable =
            Store().reactiveCurrentRouteData().Subscribe(*this, [this](const auto&) {
                mBtnSuggestion->SetActive(PopupSpecialStorySuggestion::Suggests());
            });
        // Buying the last side story takes the quill away at once.
        mSuggestionOwnedDisposable = Store().userData()->Subscribe(
            *this, {.userScenarioSubObserver = [this](int, const auto&, const auto&) {
                mBtnSuggestion->SetActive(PopupSpecialStorySuggestion::Suggests());
            }});
    }
    // The closet reports a change through this handler, and the home carries it out for the
    // character on stage.
    mCloset.putDressHandler = [this](bool on, const Closet::Effects& effects) {
        PutDressesWithCurrentRoomData(on, effects);
    };
    if (const auto container = mCloset.closetContainer()) {
        container->onPutDress = [this](ClosetContainerItem& item) { OnPutDress(item); };
    }

    // The steps below need the finished cast: the first id and the count are both read from the
    // scene.
    co_await createCharacters(title);
    SetCameraMode(false);
    mSummary.Bind(*this, mScene->reactiveCurrentCharacter());
    mScene->SetCurrentCharacter(mScene->firstCharacterId());
    mMenuSwitch.SetExistMultipleCharacters(mScene->characterCount() > 1);
    co_await picture;

    // Awaited before the loaded callback, so whoever waits for the home also waits until a
    // suggested story has been prepared.
    co_await openTitlePopup();
    if (mOnLoaded) mOnLoaded();
    popups::PopupStoreReview::Open();
    SummonCheck();
}

void Dressroom::ShowLogo(const TitleData& title) {
    mSummary.SetShowTitleLogo(title.isTitleImageShown);
    // The number is padded to four digits: title 12 gives "lobby_title_logo_0012_001".
    const std::string name = Format("lobby_title_logo_{0:D4}_001", title.seq_title);
    for (const auto& replacer : GetComponentsInChildren<ui::UISpriteReplacer>(Inactive::Include)) {
        // A closet tab's replacer takes its category's pictures instead.
        if (!replacer->GetComponent<ClosetTabItem>()) replacer->Replace({name});
    }
    mSummary.SetLogo(session::AssetManager::Instance().getObject<Sprite>(name));
}

// The title is taken by value, so the coroutine's own share keeps it alive across the waits.
Task<> Dressroom::createCharacters(std::shared_ptr<TitleData> title) {
    for (const int id : CastOf(*title, mScene->scalerMap())) {
        // Each in a task of its own, so that a figure that fails costs only itself.
        co_await StartTask(mScene->CreateCharacter(id, false));
    }
}

Task<> Dressroom::openTitlePopup() {
    const auto info = Store().OpenPopupInfo();
    if (!info) co_return;
    if (info->free_charge_popup == 1) BasePopupManager::Instance().OpenOfferwallPopup();
    if (info->promotion_popup == 1) {
        BasePopupManager::Instance().TitlePackagePopup(mExternalCanvas->GetObject(), false);
    }
    // The key joins title, chapter and character, as in "12_3_5_special_story_popup", so a
    // suggestion opens by itself once for each such combination.
    const std::string suggested = Format("{0}_{1}_{2}_special_story_popup", Store().seqTitle,
                                         info->seq_chapter, info->seq_character);
    if (PopupSpecialStorySuggestion::Suggests() && !Prefs::GetBool(suggested, false)) {
        // Noted before the popup is drawn, so an attempt that fails midway is not repeated on the
        // next visit.
        Prefs::SetBool(suggested, true);
        // Drawn while hidden, within the home's own loading, and shown once its figure stands.
        const auto popup = Provide<PopupSpecialStorySuggestion>();
        // The reference is tested again inside the callback, because the popup may be gone by the
        // time its figure is ready.
        co_await popup->Init([popup] {
            if (popup) popup->SetActive(true);
        });
    }
}

Ref<core::BCScene> Dressroom::bcScene() const {
    return GetObject().Root()->GetComponent<core::BCScene>();
}

bool Dressroom::showRootUi() const {
    return mRootCanvas->IsEnabled();
}

void Dressroom::SetShowRootUi(bool show) {
    mRootCanvas->SetEnabled(show);
}

void Dressroom::RestoreTitle() {
    // Stored titles form a stack: the last one stored comes back first, and each store pairs with
    // one restore.
    if (mStoredTitles.empty()) return Debug::Log("Dressroom : 저장된 타이틀이 없습니다.");
    mSummary.SetTitle(mStoredTitles.back());
    mStoredTitles.pop_back();
}

void Dressroom::ResetTitle() {
    // Looked up on the first call that finds it empty and kept from then on, so later resets reuse
    // the same text.
    if (mBasicTitleName.empty()) {
        const auto current = Store().currentTitleData();
        mBasicTitleName = Store().GetLocalizationData(current ? current->localization_name : "");
    }
    mSummary.SetTitle(mSummary.showTitleText() ? mBasicTitleName : " ");
}

void Dressroom::SetTitleWithLocaleKey(std::string key) {
    const std::string text = ui::TextTranslator::Translate(key);
    mSummary.SetTitle(text.empty() ? key : text);
}

void Dressroom::ShowMenu(std::string name) {
    // The animator gets a layer's index, not its name: "Closet" becomes "ClosetMenu", whose index
    // selects the view. The suffix is added here, so callers pass the bare name.
    mAnimator->SetInteger("menuIndex", mAnimator->LayerIndex(name + "Menu"));
}

void Dressroom::ShowSideview(std::string name) {
    mAnimator->SetInteger("sideviewIndex", mAnimator->LayerIndex(name + "Sideview"));
}

void Dressroom::SetCameraMode(bool on) {
    mAnimator->SetBool("isCameraMode", on);
    if (mCameraMode) mCameraMode->SetActive(on);
    // The progress display is the reverse of the mode: hidden while it is on, back when it is off.
    mScene->ShowProgressOnOff(!on);
}

void Dressroom::ChangeCurrentCharacter(Vec2 move) {
    // Moves add up across calls, so a slow drag made of small pieces still reaches a step.
    mSwipeMove += move;
    // The sign is turned so that a leftward drag, which is negative, gives a positive offset.
    const int offset = Divide(RoundToInt(-mSwipeMove.x), mSwipeThreshould);
    // Only the whole steps are taken out and the rest carries over. With a threshold of 30, a sum
    // of -70 gives an offset of 2 and leaves -10 for the next move.
    mSwipeMove.x += static_cast<float>(offset * mSwipeThreshould);
    SetCharacterWithIdOrderOffset(offset);
}

void Dressroom::SetCharacterWithIdOrderOffset(int offset) {
    // Most small moves of a drag end here, before the sound is played or any preview is removed.
    if (offset == 0) return;
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::characterswap);
    // Costumes being tried on are removed while their wearer is still the current character; only
    // then does the scene switch.
    RemoveAllPrevewDresses();
    mScene->SetCurrentCharacterWithIdOrder(mScene->currentCharacterIdOrder() + offset);
    SummonCheck();
}

void Dressroom::CurrentCharacter(int id) {
    RemoveAllPrevewDresses();
    // Takes a character's id, unlike the swipe, which moves by position in the order. No swap
    // sound is played on this path.
    mScene->SetCurrentCharacter(id);
    SummonCheck();
}

void Dressroom::EscapeLayer() {
    if (const auto scene = bcScene()) scene->BackPressed();
}

void Dressroom::StartGame() {
    lobby::TitleStartManager::Instance().ChapterStart(Enums::StoryType::MAIN, Store().seq_chapter);
}

Ref<Object> Dressroom::ProvidePopup(const core::PopupEntry& entry) {
    // A popup registered for another panel is refused with an exception, before any slot is
    // touched.
    if (entry.panel != core::Panel::Home)
        throw std::logic_error(Format("the popup {0} is not the home's", entry.name));
    // The slots receive the external canvas's object as the parent, which places the popup over
    // the home.
    return mPopups.Provide(entry, &mExternalCanvas->GetObject());
}

}  // namespace quillmere::titlehome
