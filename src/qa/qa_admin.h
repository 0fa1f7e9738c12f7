#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/ports/qa_panel_port.h"
#include "core/singleton.h"
#include "engine/base/log.h"

namespace quillmere::engine {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace quillmere::engine

namespace quillmere::ui {
class UGUIDropDownList;
}

namespace quillmere::qa {

class QaMissionRow;

/// The developer panel: speeds the game up, jumps to a chapter or ends the current one, edits a
/// factor, grants an illustration, adds or takes gems and wipes the account. It exists only in
/// developer runs, and only a server started for development answers its cheats. Its switches are
/// kept in the preferences so that they survive restarts.
class QaAdmin final : public core::Singleton<QaAdmin> {
public:
    static void Describe(engine::Schema<QaAdmin>& s);

    /// The stored time-scale switch.
    static bool mControlGameSpeed();

    void ToggleTimeScaleSlider(bool on);
    void ToggleLineInfo(bool on);
    void ToggleConnectInfo(bool on);
    void ToggleStorySkip(bool on);
    void ToggleQaBtn(bool on);
    void ToggleQA_DebugTool(bool on);
    void ToggleTimeScale(bool on);
    void ToggleVideoOnOff(bool on);

    void ResetSettingPage();
    void ChapterJump();
    void ChapterEnd();
    void ChangeFactor();
    void GetIllust();
    void GetGem();
    void DeleteAllGem();
    void GemControl(int count);
    void DeleteData();
    void GetCommonStoryTicket(int quantity);
    void GetCommonDressTicket(int quantity);
    void GetRouletteTicket(int quantity);
    void GetTitleStoryTicket(int quantity);
    void GetTitleDressTicket(int quantity);
    void SetLineInfo(std::string_view msg);

    /// "치트(" and the user's number, when the panel has a title label.
    void ShowUser(std::int64_t userSeq);

private:
    void OnStart() override;

    /// Where the player is: the names of the story scenes and of the title home.
    static bool InStory(std::string_view scene);
    static bool AtHome(std::string_view scene);
    /// After a jump or a chapter end: the title is entered again from its home.
    void ReloadTitle(bool resetClassicPosition);
    void RefreshFactorList();
    void RefreshIllustList();
    void LogGoodsCheat(int title, std::string_view goods, int quantity) const;
    void HidePage();

    engine::Ref<engine::Object> mQaPopup;
    engine::Ref<engine::Button> mQaBtn;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mConnectInfo;
    engine::Ref<engine::Text> mLineInfo;
    engine::Ref<engine::Text> mFactorInfo;
    engine::Ref<engine::Object> mChapterEnd;
    engine::Ref<engine::Object> mFactorObj;
    engine::Ref<engine::Object> mIllustObj;
    engine::Ref<engine::Button> mChapterJumpBtn;
    engine::Ref<engine::InputField> mChapterField;
    engine::Ref<engine::InputField> mFactorField;
    engine::Ref<ui::UGUIDropDownList> mFactorDropDown;
    engine::Ref<ui::UGUIDropDownList> mIllustDropDown;
    engine::Ref<engine::Toggle> mToggleTimeSlider;
    engine::Ref<engine::Toggle> mToggleLineInfo;
    engine::Ref<engine::Toggle> mToggleConnectInfo;
    engine::Ref<engine::Toggle> mToggleStorySKip;
    engine::Ref<engine::Toggle> mToggleQaBtn;
    engine::Ref<engine::Toggle> mToggleTimeScale;
    engine::Ref<engine::Toggle> mToggleVideo;
    engine::Ref<engine::Toggle> mDebugToolQaBtn;
    engine::Ref<engine::Object> missionObjParent;
    engine::Ref<engine::Object> qaMissionObj;
    /// The in-game debug console, started when its switch is on.
    engine::Ref<engine::Object> mDebugConsole;

    std::map<int, engine::Ref<QaMissionRow>> dicMissionObj;
};

/// A row of the panel's mission list.
class QaMissionRow final : public engine::Component {
public:
    static void Describe(engine::Schema<QaMissionRow>& s);

    /// The row's label for a mission quest type.
    static std::string Label(int questType);
    void SetObject(int questType);

    int missionTypeNum = 0;

private:
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Button> button;
};

/// The server clock in Korean and in global time, each time it is shown.
class QADate final : public engine::Component {
public:
    static void Describe(engine::Schema<QADate>& s);

    /// "yyyy년 MM월 dd일  HH:mm" of a Unix time.
    static std::string Format(std::int64_t seconds);

private:
    void OnEnable() override;

    engine::Ref<engine::Text> Text_DateKr;
    engine::Ref<engine::Text> Text_DateEn;
};

/// A line of the debug console.
class LogMsg final : public engine::Component {
public:
    static void Describe(engine::Schema<LogMsg>& s);

    void SetLog(std::string condition, std::string stackTrace, engine::LogLevel logType);

private:
    engine::Ref<engine::Text> logText;
    std::string condition;
    std::string stackTrace;
    engine::LogLevel logType = engine::LogLevel::Info;
};

/// Marks the objects of the developer tools; it does nothing.
class DebugController final : public engine::Component {
public:
    static void Describe(engine::Schema<DebugController>&) {}
};

/// The panel as the server's answers reach it.
class ServiceQaPanel final : public core::QaPanelPort {
public:
    void LoggedIn(std::int64_t userSeq) override;
};

}  // namespace quillmere::qa
