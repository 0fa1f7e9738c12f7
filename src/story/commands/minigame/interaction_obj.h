#pragma once

#include <optional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// "12.34", with the thousands grouped.
std::string TimeFigure(double seconds);

/// The game on the root of a mini-game template. It decides one outcome, which is recorded on
/// the server as a choice of the running script and leads to the script that the row names for
/// it. The template's animations and buttons call its entry points.
class InteractionObj : public engine::Component {
public:
    QM_NESTED_ENUM(ProgressType, None = 0, Success = 1, Fail = 2, TimeOver = 3, End = 4);

    /// Where an outcome leads: a script, a factor equation and a condition, each "-2" when unset.
    struct Connect {
        std::string m_Path;
        std::string m_Factor;
        std::string m_Condition;
        bool IsSet() const { return !m_Path.empty(); }
    };
    /// A mark of a try, with a child for a hit and one for a miss.
    struct Life {
        engine::Ref<engine::Object> m_Obj;
        engine::Ref<engine::Object> m_Success;
        engine::Ref<engine::Object> m_Failure;
        void Set(bool success) const;
    };

    static void Describe(engine::Schema<InteractionObj>& s);

    virtual engine::Task<> SetGame(classic::ScriptRow row);
    virtual engine::Task<> PlayTimeCheckCoroutine();
    virtual void StartGame() = 0;
    virtual engine::Task<> EndEvent() = 0;

    void Set_Info(std::string text);
    void Set_Time(bool active);
    void Set_Life();
    void TimeCheck();
    void Set_Progress(ProgressType type);
    /// Reports the decided outcome, once; the template's end animation calls it.
    void End();

    ProgressType mProgressType_() const { return mProgressType; }
    const Connect& mSuccess_() const { return mSuccess; }
    const Connect& mFail_() const { return mFail; }
    const Connect& mTimeOver_() const { return mTimeOver; }
    std::string Get_Factor() const;
    const std::vector<Life>& Lives() const { return m_LifeList; }
    /// The outcome has been reported and the game gave up waiting for the server, or the row
    /// could not be played: the reader goes on by tapping.
    bool HasGivenUp() const { return mGivenUp; }

protected:
    static bool IsUseData(std::string_view cell);
    const Connect* Decided() const;
    /// Ends the game without an answer of the server: the reader taps on to the next row.
    void GiveUp(std::string_view why);
    engine::Task<> Report(ProgressType outcome);

    ProgressType mProgressType = ProgressType::None;
    engine::Ref<engine::Object> m_LifeParent;
    std::vector<Life> m_LifeList;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::Text> mInfoText;
    engine::Ref<engine::Text> mTimeText;
    engine::Ref<engine::Text> mSuccessCountText;
    engine::Ref<engine::Image> mClockImg;
    engine::TaskHandle mTimeCheckCo;
    Connect mSuccess;
    Connect mFail;
    Connect mTimeOver;
    std::string mEndXmlFileName;
    float mPlayTime = 0;
    int mLife = 0;
    int mSuccessCount = 0;

private:
    bool mReported = false;
    bool mGivenUp = false;
};

/// The command of the mini-game rows: it makes the game that the row names and hands it the
/// row. The game stays until the story goes on to the script of its outcome.
class InteractionLine : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<InteractionLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<InteractionObj> Game() const { return m_InteractionObj; }
    /// Takes the game and its tip off the screen and lets taps through again: at the row's end,
    /// or as soon as the reader goes on without the game's outcome.
    void CloseGame();

protected:
    bool m_Initialize = false;
    engine::Ref<InteractionObj> m_InteractionObj;
    bool mTipShown = false;
};

class InteractionTimingLine final : public InteractionLine {
public:
    static void Describe(engine::Schema<InteractionTimingLine>& s);
};

class InteractionTapLine final : public InteractionLine {
public:
    static void Describe(engine::Schema<InteractionTapLine>& s);
};

/// Also keeps the title's count of tries, and ends the game at once when the reader comes back to
/// it with no tries left or with its success met.
class InteractionExploreLine final : public InteractionLine {
public:
    static void Describe(engine::Schema<InteractionExploreLine>& s);

    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
};

}  // namespace quillmere::commands
