#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/popup_manager.h"
#include "engine/scene/component.h"
#include "records/record.h"

namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct AteendanceInfo;
struct AttendanceGroupData;
}  // namespace quillmere::records

namespace quillmere::popups {

/// The gems a day of the board brings, with the attendance buff when it runs.
int AttendanceAmount(const records::AteendanceInfo& day, bool buffOn, int buffPercent);

/// One day of the attendance board.
class AttendItem final : public engine::Component {
public:
    static void Describe(engine::Schema<AttendItem>& s);

    /// Days before `rewardDay` are done, and so are all of them when it is -1. Today's cell is the
    /// only one that takes a tap, and only while today's reward is still to be taken.
    void AttendItemSetting(const records::AteendanceInfo& info, int rewardDay, int day,
                           bool rewardCheck);
    /// Stamps the day.
    engine::Task<> RewardAni();
    void OnClickCell();

    bool IsClaimable() const;
    bool IsChecked() const;

private:
    void OnEnable() override;

    engine::Ref<engine::Image> Image_AttendBG;
    engine::Ref<engine::Image> Image_Day;
    engine::Ref<engine::Text> Text_desc;
    /// [0] a day, [1] the day that can be taken.
    std::vector<std::shared_ptr<engine::Sprite>> AttendBG;
    engine::Ref<engine::Object> ob_Check;
    engine::Ref<engine::Object> checkImage;
    engine::Ref<engine::Button> btnCheck;
    bool isInit = false;
    bool isGotReward = false;
    int rewardDay = -1;
    int day = 0;
};

/// The attendance board: a month of days, of which today's is taken with a tap, and the state of
/// the attendance buff.
class PopAttend final : public engine::Component {
public:
    static void Describe(engine::Schema<PopAttend>& s);

    /// `rewardCheck`: today's reward was taken. `callback` hears YES once a claim succeeds.
    void AttendSetting(std::shared_ptr<records::AttendanceGroupData> attendData, bool rewardCheck,
                       core::PopupManager::CALLBACK callback);
    void OnClick(int number);
    void DoOnClickToGoShop();
    std::string GetRewardCount(int number) const;

private:
    void OnDisable() override;

    engine::Task<> Claim(int number, bool video);
    engine::Task<> RewardSequence(int number, bool video);
    void Close();

    std::vector<engine::Ref<AttendItem>> arAttendItem;
    engine::Ref<engine::Image> buffImage;
    engine::Ref<engine::Text> buffPerText;
    engine::Ref<engine::Text> buffStateText;
    engine::Ref<engine::Object> mBuffShop;
    records::List<records::AteendanceInfo> mAttendanceInfo;
    core::PopupManager::CALLBACK mCallback;
    /// A claim has succeeded; another is on its way while `mSending` is set.
    bool mClick = false;
    bool mSending = false;
};

/// Offers to double a day's reward for a video.
class PopAttendVideo final : public engine::Component {
public:
    static void Describe(engine::Schema<PopAttendVideo>& s);

    void AttendVideoSetting(std::string_view itemName);

private:
    engine::Ref<engine::Text> Text_ItemName;
};

}  // namespace quillmere::popups
