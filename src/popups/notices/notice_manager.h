#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/singleton.h"
#include "engine/anim/tween.h"
#include "records/events/notice_data.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::popups {

/// Whether the server clock lies in the notice's window. Dates that are no numbers never hold.
bool IsCurrent(const records::NoticeData::NoticeList& notice);

/// Runs the ticker that scrolls the operators' announcements over every screen, and opens the
/// picture notices when the lobby starts.
class NoticeManager final : public core::Singleton<NoticeManager> {
public:
    using NoticeDelegate = std::function<void()>;

    static void Describe(engine::Schema<NoticeManager>& s);

    /// Asks for the ticker notices again when the key is not the stored one.
    void NoticeGmsCheck(const std::string& notice_gms_key);
    /// Puts the ticker notice that ends last in force.
    void ApplyTickerNotices(const records::List<records::NoticeGmsData>& notices);
    /// Sets the opacity of a ticker that is showing.
    void NoticeGmsOnOff(float alpha);
    void SetGmsNoticeResetTime() { mTime = 0; }

    /// Fetches the notices and opens a popup for each one that is due. When the request fails,
    /// the callback is not called.
    void NoticePopupCheck(NoticeDelegate callback = {});

    /// Arms the periodic question for new ticker notices.
    bool mNoticeCheckStart = false;

private:
    enum class Scrolling { OnePass, Endless };

    void OnFixedUpdate() override;
    engine::Task<> TimeCheck();
    /// False once the notice in force is over.
    bool NoticeGms();
    engine::Task<> RepeatPasses(std::int64_t periodSeconds);
    void NoticeGmsToastUI(Scrolling mode);
    void NoticeGmsCancle();

    engine::Ref<engine::Object> mGmsToast;
    engine::Ref<engine::Text> Text_gmsMes;
    engine::Ref<engine::Object> mToastRoot;
    /// Layout units a second.
    float mNoticeAnimationSpeed = 1;

    float mTime = 0;
    bool mAsking = false;
    records::Ptr<records::NoticeGmsData> mGmsData;
    engine::TaskHandle mNoticeTimeCheck;
    engine::TaskHandle mLoopNotice;
    engine::Tween mNoticeLoop;
};

}  // namespace quillmere::popups
