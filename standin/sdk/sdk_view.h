#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::standin {

/// A view that the phone would lay over the game. Each of its buttons names a choice, which ends
/// it. The back key ends the topmost view with the empty choice, and never reaches the game.
class SdkView : public engine::Component {
public:
    using Chosen = std::function<void(const std::string& choice)>;

    static void Describe(engine::Schema<SdkView>& s);

    /// Shows the template "standin/NAME". Where that fails, `chosen` gets the empty choice at once,
    /// so that nobody is left waiting.
    static engine::Ref<SdkView> Open(const std::string& name, Chosen chosen);
    /// A heading, a text and a close button. Both texts may hold "{keys}".
    static void OpenNotice(const std::string& title, const std::string& body,
                           std::function<void()> closed);

    void SetBody(const std::string& text);
    void Choose(std::string choice);

private:
    void OnCreate() override;
    void TakeBackKey();

    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mBody;
    Chosen mChosen;
};

/// A rewarded video: it counts down in real time, and can be closed before the reward is earned.
class VideoView final : public SdkView {
public:
    static void Describe(engine::Schema<VideoView>& s);

    void Play(std::function<void()> earned) { StartTask(CountDown(std::move(earned))); }

private:
    engine::Task<> CountDown(std::function<void()> earned);

    int mSeconds = 5;
    /// An interstitial ends by itself once it has counted down; a rewarded video shows its thanks.
    bool mCloseAtEnd = false;
    engine::Ref<engine::Text> mCountdown;
    engine::Ref<engine::Object> mWaiting;
    engine::Ref<engine::Object> mEarned;
};

/// A notification that has come due: a small banner at the top of the window, which leaves by
/// itself. It takes no taps, so the game goes on below it.
class PushBanner final : public engine::Component {
public:
    static void Describe(engine::Schema<PushBanner>& s);

    static void Show(const std::string& title, const std::string& message);

private:
    engine::Task<> Stay();

    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mMessage;
    float mSeconds = 4;
};

}  // namespace quillmere::standin
