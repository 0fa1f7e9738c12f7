#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/popup_manager.h"
#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "engine/scene/component.h"
#include "titlehome/closet/dressroom_closet.h"

namespace quillmere::classic {
class CharacterBase;
}
namespace quillmere::core {
class BCScene;
}
namespace quillmere::engine {
class Animator;
class Canvas;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::net {
struct Outcome;
}
namespace quillmere::records {
struct ChapterRouteData;
struct TitleData;
}  // namespace quillmere::records

namespace quillmere::titlehome {

class ClosetContainerItem;
class PopupProgress;
class Scene;
class StatusDisplay;
struct StoryTicketPrice;

/// The home of the current title: its characters on a stage, what the player has earned with them,
/// and the way into the next episode.
class Dressroom final : public engine::Component {
public:
    /// The title's name and logo, and the current character's name and main factor.
    class Summary {
    public:
        struct Range {
            int position = 0;
            std::string description;
            int value = 0;
            int min = 0;
            int max = 0;
        };

        static void Describe(engine::Schema<Summary>& s);

        const std::string& title() const { return mTitle; }
        /// Translates it.
        void SetTitle(std::string_view title);
        bool showTitleText() const { return mShowTitleText; }
        void SetShowTitleText(bool show);
        void SetShowTitleLogo(bool show);
        void SetLogo(std::shared_ptr<engine::Sprite> logo);
        void SetIsDarkColor(bool dark);

        void SetStatusDisplay(int id, int value);
        /// Without ranges only the label changes.
        void SetStatusDisplay(std::string_view label, const std::vector<Range>& rangeValues = {});

        /// Follows the character, and its names and factors, for as long as `owner` lives.
        void Bind(const engine::Tracked& owner,
                  const engine::Property<engine::Ref<classic::CharacterBase>>& currentCharacter);
        void Dispose();

    private:
        void ShowCharacter(const engine::Tracked& owner, int id);
        void ShowName();
        void ShowMainFactor();
        void WatchMainFactor(const engine::Tracked& owner);
        std::string CharacterName() const;

        engine::Ref<engine::Toggle> mToggleTopMenu;
        engine::Ref<engine::Toggle> mToggleMainUniqueFactor;
        engine::Ref<engine::Text> mTitleWhite;
        engine::Ref<engine::Text> mTitleDark;
        engine::Ref<engine::Image> mLogo;
        std::vector<engine::Ref<StatusDisplay>> mStatusDisplays;

        int mCurrentCharacterId = -1;
        engine::Subscription mCurrentCharacterDisposable;
        engine::CompositeDisposables mUniqueFactorDisposable;
        engine::CompositeDisposables mCharacterNameDisposable;
        engine::Subscription mStoryFactorDisposable;
        std::string mTitle;
        bool mShowTitleText = true;
    };

    /// The chapter panel: the current episode, with its start button and its price, or its
    /// release date.
    class MainScenario {
    public:
        using Route = std::shared_ptr<records::ChapterRouteData>;

        static void Describe(engine::Schema<MainScenario>& s);

        void Bind(const engine::Tracked& owner, const engine::Property<Route>& currentRoute);
        void Dispose() { mCurrentRouteDisposable.Dispose(); }

    private:
        void ShowRoute(const Route& route);
        void ShowTicketPrice(const StoryTicketPrice& price);

        engine::Ref<engine::Text> mChapter;
        engine::Ref<engine::Text> mTitle;
        engine::Ref<engine::Object> mStartButtonsRoot;
        /// The start's price in story tickets, beside the start button, for a chapter that costs
        /// one.
        engine::Ref<engine::Object> mStoryTicketUI;
        engine::Ref<engine::Text> mStoryTicketPrice;
        engine::Ref<engine::Image> mStoryTicketIcon;
        engine::Subscription mCurrentRouteDisposable;
    };

    /// A toggle for each optional menu. What it shows is up to the template, which may omit it.
    struct MenuSwitch {
        static void Describe(engine::Schema<MenuSwitch>& s);

        void SetFromTitle(const records::TitleData& title) const;
        void SetCanSummon(bool can) const;
        void SetExistMultipleCharacters(bool exist) const;

        engine::Ref<engine::Toggle> mToggleResetScenario;
        engine::Ref<engine::Toggle> mToggleDate;
        engine::Ref<engine::Toggle> mToggleCloset;
        engine::Ref<engine::Toggle> mToggleCollection;
        engine::Ref<engine::Toggle> mToggleDisplayCharacter;
        engine::Ref<engine::Toggle> mToggleProgress;
        engine::Ref<engine::Toggle> mToggleSummon;
        engine::Ref<engine::Object> mCharacterControlPanel;
    };

    using Closet = DressroomCloset;

    static void Describe(engine::Schema<Dressroom>& s);

    void SetOnLoaded(std::function<void()> onLoaded) { mOnLoaded = std::move(onLoaded); }
    engine::Ref<core::BCScene> bcScene() const;
    engine::Ref<engine::Animator> animator() const { return mAnimator; }
    bool showRootUi() const;
    void SetShowRootUi(bool show);

    // ---- The title label

    const std::string& title() const { return mSummary.title(); }
    void StoreTitle() { mStoredTitles.push_back(title()); }
    void RestoreTitle();
    /// Back to the title's own name, or a blank when the title hides it.
    void ResetTitle();
    /// Shows the key itself when its translation is empty.
    void SetTitleWithLocaleKey(std::string key);
    void SetTitleWithTranslateKey(std::string key) { mSummary.SetTitle(key); }

    // ---- Views: each is a layer of the state machine, such as "CommonMenu"

    void ShowMenu(std::string name);
    void ShowSideview(std::string name);
    void SetCameraMode(bool on);

    // ---- Characters

    void ChangeCurrentCharacterBegin() { mSwipeMove = engine::Vec2(0); }
    void ChangeCurrentCharacterEnd() { mSwipeMove = engine::Vec2(0); }
    /// A drag to the left leads to later characters.
    void ChangeCurrentCharacter(engine::Vec2 move);
    void SetCharacterWithIdOrderOffset(int offset);
    void CurrentCharacter(int id);

    /// The popup `P` that registers itself with `Panel::Home`, made over the home on first use.
    template <class P>
    engine::Ref<P> Provide(std::string_view name = {}) {
        return ProvidePopup(core::FindPopupEntry(typeid(P), name))->template GetComponent<P>();
    }
    engine::Ref<engine::Object> ProvidePopup(const core::PopupEntry& entry);

    // ---- Buttons. Each opens its screen in that screen's own source file.

    void EscapeLayer();
    void StartGame();
    void OpenProgress();
    void OpenCloset();
    void CloseCloset();
    void OpenSpecialStory(int category);
    void OpenSpecialStorySuggestion();
    void OpenResetScenario();
    void OpenAlbum();
    void OpenCollection();
    void OpenSummon();

    // ---- The closet (closet/dressroom_try_on.cpp)

    /// A press on a costume tries it on, and a second press takes it off again.
    void OnPutDress(ClosetContainerItem& item);
    void RemoveAllPrevewDresses();
    /// Puts on the costume last tried on; what it does to the factors is the server's.
    void PutDressesWithCurrentRoomData(bool on, const Closet::Effects& effects);
    void OnRemoveAllDresses();
    void RemoveAllDresses();
    void OpenPurchaseDress();
    void ClearEndLayerCondition();

    // ---- Invitations (invite/dressroom_summon.cpp): the current character is the summoner.

    /// Whether the current character may invite, and back with the one that it had invited.
    void SummonCheck();
    /// An answer of the invitation list: the invited id and whether its rule holds, or -1 to
    /// send the invited character back.
    void CharSummon(int invited, bool holds);
    void OpenSummonFail(int invited);
    void SummonSaveReset();
    void SummonEnd();
    void CharSummonDress();
    /// From the failure popup: 0 dresses the character in the closet, another the side stories.
    void FailPopup(int moveIndex, int id);

private:
    engine::Task<> RoomDataReset();
    engine::Task<> EquipDresses(bool on);
    engine::Task<> EquipClassicCostume();
    void EquipFailed(const records::DressRoomData& entry, bool on, const net::Outcome& outcome);
    void AfterEquip(bool putOn);
    engine::Task<> TakeEverythingOff();
    void restoreObservers();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    engine::Task<> Load();
    void ShowLogo(const records::TitleData& title);
    engine::Task<> createCharacters(std::shared_ptr<records::TitleData> title);
    /// What the server has the home open on a visit; the suggestion shows once it is drawn.
    engine::Task<> openTitlePopup();

    Summary mSummary;
    MainScenario mMainScenario;
    MenuSwitch mMenuSwitch;
    Closet mCloset;
    engine::Ref<Scene> mScene;
    engine::Ref<engine::Object> mPsWear;
    engine::Ref<PopupProgress> mPopupProgress;
    engine::Ref<engine::Canvas> mRootCanvas;
    /// Holds the popups that are placed over the home.
    engine::Ref<engine::Canvas> mExternalCanvas;
    engine::Ref<engine::Object> mUiRoot;
    core::PopupSlots mPopups;
    engine::Ref<engine::Animator> mAnimator;
    /// Photo mode's controls, shown while it is on.
    engine::Ref<engine::Object> mCameraMode;
    /// Shows the side story suggested for the current chapter again, where there is one.
    engine::Ref<engine::Object> mBtnSuggestion;
    engine::Subscription mSuggestionDisposable;
    engine::CompositeDisposables mSuggestionOwnedDisposable;
    /// The pixels of a drag that make one step.
    int mSwipeThreshould = 30;

    std::function<void()> mOnLoaded;
    engine::Vec2 mSwipeMove{0};
    std::string mBasicTitleName;
    std::vector<std::string> mStoredTitles;
    engine::Subscription mRecentDressDisposable;
    engine::Subscription mCurrentCharacterDisposable;
    engine::CompositeDisposables mGetItemDisposable;
    engine::CompositeDisposables mGetLegacyItemDisposable;
    /// A second press on the same costume is under way.
    bool mDataReset = false;
};

}  // namespace quillmere::titlehome
