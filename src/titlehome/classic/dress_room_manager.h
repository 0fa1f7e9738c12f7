#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"
#include "titlehome/legacy_title_scaler.h"

namespace quillmere::classic {
class Background;
class CharacterBase;
class CharacterGraphic;
}  // namespace quillmere::classic
namespace quillmere::engine {
class Animation;
class Image;
class Slider;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ChapterRouteData;
}
namespace quillmere::ui {
class SpriteOnOffChange;
}

namespace quillmere::titlehome {

class CharacterSnap;
class ClosetManager;
class DressRoomPopupManager;
class SummonManager;
class SpeechControlManager;

/// The title home's classic controller: a waiting room where the characters stand side by side,
/// with the next episode behind its story-ticket gate, and a closet reached by a slide. Whichever
/// controller the scene does not run stays hidden, and is only asked for the way out.
class DressRoomManager final : public engine::Component {
public:
    using Figure = engine::Ref<classic::CharacterBase>;

    static void Describe(engine::Schema<DressRoomManager>& s);

    /// In the closet, back to the waiting room; in the waiting room, asks and leaves on yes.
    void DressRoomExit();
    void ClosetMoveAnimation();
    bool isWaitingRoom() const { return mIsWaitingRoom; }

    // ---- Characters

    void NextClosetSetting(int index);
    void PreviousCharDressReset(int index);
    void PutDressReset(int id);
    void StateSetting(int id);
    void CharacterInfo();
    void PlaceCharacterName(bool overFactor);
    void refreshName() { CharacterInfo(); }
    void SummonCheck();
    void SummonFail_Closet(int id);
    Figure GetCharacter(int id) const;
    const std::map<int, Figure>& GetCharacters() const { return mCharacters; }
    engine::Ref<DressRoomPopupManager> GetPopupManager() const { return mPopupManager; }
    engine::Ref<SummonManager> GetSummonManager() const { return mSummonManager; }
    /// The speech bubbles' controller, on the same object.
    engine::Ref<SpeechControlManager> GetSpeechManager() const;
    int currentCharacterId() const { return mCharacterId; }
    /// Draws a character in what it has on.
    engine::Task<> CharDressSetting(int id);

    /// The character panel's share of the main factor: 0 when the factor has no maximum.
    static float FactorRatio(int value, int maxValue);

    // ---- The chapter panel and its story-ticket gate (dress_room_chapter.cpp)

    void StoryChapterInfo();
    void TicketIconUI();
    bool TicketCheck() const;
    void ClickReset() { isClick = false; }
    bool storyFree() const { return mStroyFree; }

    // ---- Buttons, by the pressed object's name

    void OnClick(engine::Ref<engine::Object> pressed);
    void OnClick_Menu(engine::Ref<engine::Object> pressed);

private:
    void OnStart() override;
    void OnDisable() override;

    engine::Task<> StartUp();
    engine::Task<> Init();
    void GetMenuBtn(bool noAnimation);
    engine::Task<> BtnMenuAnimation();
    void InitBackground();
    void OpenPopupCheck();
    engine::Task<> EventNoticeCheck();
    engine::Task<> SpecialStoryAPI(bool open);
    engine::Task<> CharcterSetting();
    engine::Task<> CreateCharacter(int id);
    void EpisodeStart();
    void TicketNotice();
    engine::Task<> ChapterNameAnimation();

    engine::Ref<DressRoomPopupManager> mPopupManager;
    /// The chapter title's ticker, while the title is too wide to stand still.
    engine::Tween mChapterNameAni;
    engine::Ref<engine::Object> mWaitingRoom;
    engine::Ref<engine::Object> mCloset;
    engine::Ref<engine::Object> mPopupContent;
    engine::Ref<engine::Object> mOrgCharacterLegacy;
    engine::Ref<classic::CharacterGraphic> mOrgCharacter;
    engine::Ref<engine::Object> mCharContent;
    engine::Ref<classic::Background> background;
    engine::Ref<CharacterSnap> mCharacterSnap;
    engine::Ref<ClosetManager> mClosetManager;
    engine::Ref<SummonManager> mSummonManager;
    engine::Ref<engine::Animation> mMoveAni;
    engine::Ref<engine::Object> mMenu;
    engine::Ref<ui::SpriteOnOffChange> mBtnMenuIcon;
    engine::Ref<engine::Object> mFactorBox;
    engine::Ref<ui::SpriteOnOffChange> mBtnDress;
    engine::Ref<ui::SpriteOnOffChange> mBtnEpisode;
    engine::Ref<engine::Text> Text_CharName;
    std::optional<float> mNameTop;  // the name's place over a factor row, from the template
    engine::Ref<engine::Text> Text_Factor;
    engine::Ref<engine::Text> Text_FactorName;
    engine::Ref<engine::Slider> mSliderFactor;
    engine::Ref<engine::Text> Text_WaitingDate;
    engine::Ref<engine::Text> Text_ChapterName;
    std::vector<engine::Ref<engine::Text>> Text_ChapterNum;
    engine::Ref<engine::Text> Text_Episode;
    engine::Ref<engine::Object> mEpisode;
    engine::Ref<engine::Object> mStoryTicketUI;
    engine::Ref<engine::Text> Text_StoryTicket;
    engine::Ref<engine::Image> Text_StoryTicketIcon;
    engine::Ref<engine::Object> mReturn_TextBox;
    engine::Ref<engine::Object> mAllinoneIcon;
    std::vector<engine::Ref<engine::Object>> mBtnObj;
    engine::Ref<engine::Object> mCharInfo;
    engine::Ref<engine::Object> mTItleLogo;
    engine::Ref<engine::Object> mSnsEventBtn;
    engine::Ref<engine::Object> mEventNoticeBox;
    engine::Ref<engine::Text> Text_EventMes;

    LegacyTitleScaler::Map mScalerMap;
    std::map<int, Figure> mCharacters;
    std::vector<int> mCharactersId;
    std::vector<int> mDressSet;
    /// The skeleton figures that have been set up once.
    std::set<int> mSkeletonsMade;
    int mCharacterId = 0;
    bool isMenu = true;
    bool isLegacy = true;
    bool mIsWaitingRoom = true;
    bool isClick = false;
    bool mStroyFree = false;
    bool mStroyFreeEvent = false;
    double mPayingDate = 0;
    std::shared_ptr<records::ChapterRouteData> mChapterRouteData;
    bool mSpecialStoryPop = false;
    engine::TaskHandle mMenuAnimation;
    engine::CompositeDisposables mSubscriptions;
};

}  // namespace quillmere::titlehome
