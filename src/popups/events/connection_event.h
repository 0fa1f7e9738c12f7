#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/call_back_manager.h"
#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "records/record.h"

namespace quillmere::core {
class UILayer;
}  // namespace quillmere::core
namespace quillmere::engine {
class Animation;
class Image;
class RawImage;
class ScrollView;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ConnectEventData;
struct ConnectEventScheduleData;
}  // namespace quillmere::records

namespace quillmere::popups {

class PopConnectionEvent;

/// The quantity of an "items" text: its third field, "/" apart, without at signs. None when the
/// text has no such field or it is no number: the row then shows no reward.
std::optional<int> ConnectionRewardCount(std::string_view items);

/// One window of the connection-time event: upcoming, open, taken or missed.
class PreConnectEventItem final : public engine::Component {
public:
    static void Describe(engine::Schema<PreConnectEventItem>& s);

    void Set(std::shared_ptr<records::ConnectEventData> data, PopConnectionEvent& parent,
             CallBackManager::CallBackAction closeCallback);
    void UpdateUI(bool isGet);
    void DoOnClickReward();
    /// Shows the window's reward at once and, once that closes, marks the window as taken on
    /// this client alone: it grants nothing.
    void RewardCallback();

    bool IsReward() const { return isReward; }
    bool IsMissing() const { return isMissing; }

private:
    bool IsCompleted() const;
    void RenewConnectionData();
    engine::Task<> IEGetReward();
    engine::Task<> TakenAfter(engine::Ref<core::UILayer> reward);

    std::shared_ptr<engine::Sprite> normalBG;
    std::shared_ptr<engine::Sprite> normalGetBG;
    std::shared_ptr<engine::Sprite> vipBG;
    std::shared_ptr<engine::Sprite> vipGetBG;
    std::shared_ptr<engine::Sprite> textBG;
    std::shared_ptr<engine::Sprite> textGetBG;
    engine::Ref<engine::Image> bgImage;
    std::vector<engine::Ref<engine::Image>> rewardImageArray;
    std::vector<engine::Ref<engine::Image>> textImageArray;
    std::vector<engine::Ref<engine::Text>> descTextArray;
    std::vector<engine::Ref<engine::Text>> rewardTextArray;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Object> timeObj;
    engine::Ref<engine::Object> vipObj;
    std::vector<engine::Ref<engine::Object>> failObj;
    std::vector<engine::Ref<engine::Object>> checkObj;
    std::vector<engine::Ref<engine::Object>> missingObj;

    engine::Ref<PopConnectionEvent> parent;
    std::shared_ptr<records::ConnectEventData> connectData;
    CallBackManager::CallBackAction closeCallback;
    bool isVip = false;
    bool isMissing = false;
    bool isReward = false;
    /// A claim is on its way: a second tap sends nothing.
    bool mSending = false;
    engine::DateTime today;
    int normalRewardCnt = 0;
    int vipRewardCnt = 0;
};

/// The connection-time event: the windows of today in which being in the game brings a reward.
class PopConnectionEvent final : public engine::Component {
public:
    static void Describe(engine::Schema<PopConnectionEvent>& s);

    void Setting(CallBackManager::CallBackAction closeCallback);
    void DoOnClickClose();
    void ButtonBlock(bool on);
    bool IsBlocked() const;

private:
    /// The schedule's picture, over the template's own.
    engine::Ref<engine::RawImage> bg;
    /// The picture of this opening, so that a late one of an earlier opening is dropped.
    std::string mPicture;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Object> noEventText;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<engine::Object> contents;
    engine::Ref<engine::Object> item;
    engine::Ref<engine::Object> blockObj;
    std::vector<engine::Ref<engine::Object>> itemList;
    CallBackManager::CallBackAction closeCallback;
};

}  // namespace quillmere::popups
