/*
 * Lays views over the game from templates and tells the opener, through a callback, how each one
 * ended. Buttons, the back key and the end of a video all lead to Choose, which removes the view
 * and calls back at most once. Push banners stand apart: they have no callback and leave after a
 * set time.
 */
#include "standin/sdk/sdk_view.h"

#include "engine/base/log.h"
#include "engine/canvas/input.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::standin {

QM_COMPONENT(SdkView);
QM_COMPONENT(VideoView);
QM_COMPONENT(PushBanner);

void PushBanner::Describe(engine::Schema<PushBanner>& s) {
    QM_FIELD(mTitle);
    QM_FIELD(mMessage);
    QM_FIELD(mSeconds);
}

void PushBanner::Show(const std::string& title, const std::string& message) {
    // A banner that cannot be made must not stop the caller, which still has to take the push off
    // its list.
    engine::Contain([&] {
        const auto banner = engine::Instantiate("standin/PushBanner")->GetComponent<PushBanner>();
        banner->mTitle->SetText(title);
        banner->mMessage->SetText(message);
        banner->StartAsync(banner->Stay());
    });
}

engine::Task<> PushBanner::Stay() {
    co_await engine::RealSeconds(mSeconds);
    GetObject().Destroy();
}

void SdkView::Describe(engine::Schema<SdkView>& s) {
    QM_FIELD(mTitle);
    QM_FIELD(mBody);
    QM_METHOD(Choose);
}

engine::Ref<SdkView> SdkView::Open(const std::string& name, Chosen chosen) {
    engine::Ref<SdkView> view;
    const bool opened = engine::Contain([&] {
        view = engine::Instantiate("standin/" + name)->GetComponent<SdkView>();
        // The callback is copied and not moved, because it is needed below if this fails.
        view->mChosen = chosen;
    });
    if (!opened) chosen("");
    return view;
}

void SdkView::OpenNotice(const std::string& title, const std::string& body,
                         std::function<void()> closed) {
    const auto view = Open("Notice", [closed](const std::string&) { closed(); });
    // Without a view, Open has already called `closed`, so it is not called again here.
    if (!view) return;
    if (view->mTitle) view->mTitle->SetLocalizedText(title);
    view->SetBody(body);
}

void SdkView::OnCreate() {
    // The input is asked for first, so that it has begun its frame before the view looks at it.
    engine::Input::Current();
    engine::World::Current().On(engine::Phase::Input).Add(*this, [this] { TakeBackKey(); });
}

void SdkView::TakeBackKey() {
    engine::Input& input = engine::Input::Current();
    if (!input.BackPressed()) return;
    const auto views = engine::FindComponents<SdkView>();
    // Only the last view found may act. TakeBackPress is asked last, so that a view further down
    // does not use up the key.
    if (!views.empty() && views.back().Get() == this && input.TakeBackPress()) Choose("");
}

void SdkView::SetBody(const std::string& text) {
    if (mBody) mBody->SetLocalizedText(text);
}

void SdkView::Choose(std::string choice) {
    SetActive(false);
    GetObject().Destroy();
    // The callback is taken out before it is called, so a second choice on the same view calls
    // nobody.
    if (const Chosen chosen = std::exchange(mChosen, nullptr)) chosen(choice);
}

void VideoView::Describe(engine::Schema<VideoView>& s) {
    s.Base<SdkView>();
    QM_FIELD(mSeconds);
    QM_FIELD(mCloseAtEnd);
    QM_FIELD(mCountdown);
    QM_FIELD(mWaiting);
    QM_FIELD(mEarned);
}

engine::Task<> VideoView::CountDown(std::function<void()> earned) {
    // With 5 seconds the text runs from 5 to 1, each for a second, and 0 is not shown.
    for (int left = mSeconds; left > 0; --left) {
        if (mCountdown) mCountdown->SetText(std::to_string(left));
        co_await engine::RealSeconds(1);
    }
    // The reward is reported before the view can close, so the ad queues Rewarded ahead of Closed.
    if (earned) earned();
    if (mCloseAtEnd) {
        Choose("close");
        co_return;
    }
    if (mWaiting) mWaiting->SetActive(false);
    if (mEarned) mEarned->SetActive(true);
}

}  // namespace quillmere::standin
