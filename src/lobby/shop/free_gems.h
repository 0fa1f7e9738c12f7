#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"
#include "records/events/mission_event.h"

namespace quillmere::engine {
class Sprite;
class Text;
}  // namespace quillmere::engine

/// The free-gem area: rewarded videos and the platform's missions, turned into gems.
namespace quillmere::lobby {

/// The key of a video milestone in the server's answers: "reward_receive_flag_3" for the third.
std::string MilestoneKey(int milestone);

/// Today's rewarded videos, each worth some gems up to a daily limit, and a bonus for every third.
class PreVideoMission final : public engine::Component {
public:
    static void Describe(engine::Schema<PreVideoMission>& s);

    void OnClick_Ad();
    /// `index` is the milestone's number: 3, 6, 9, 12 or 15.
    void OnClick_Reward(int index);
    void VideoAdCount(int value);

private:
    void OnStart() override;
    void OnDestroy() override { mDisposable.Dispose(); }
    void ShowReceived(const std::map<std::string, bool>& received);

    engine::Ref<engine::Text> Text_ex;
    engine::Ref<engine::Text> Text_count;
    std::vector<engine::Ref<engine::Text>> Text_reward_count;
    std::vector<engine::Ref<engine::Text>> Text_reward_gem;
    std::vector<engine::Ref<engine::Object>> mRewardObj;
    std::vector<std::shared_ptr<engine::Sprite>> spRewardGem;
    std::vector<std::shared_ptr<engine::Sprite>> spRewardBtn;

    std::map<std::string, engine::Ref<engine::Object>> mRewardList;
    int mRewardCount = 0;
    engine::CompositeDisposables mDisposable;
};

/// The platform's missions of the free-charging kind, with their progress and rewards.
class PreOfferwallMission final : public engine::Component {
public:
    static void Describe(engine::Schema<PreOfferwallMission>& s);

    void OnClick_Reward(int index);
    void OnClick(engine::Ref<engine::Object>) {}
    void OfferwallMisstionSetting();

private:
    void OnStart() override;
    /// The missions' progress may have moved since it was last shown.
    void OnEnable() override { OfferwallMisstionSetting(); }
    void OnDestroy() override { mDisposable.Dispose(); }

    engine::Ref<engine::Text> Text_count;
    std::vector<engine::Ref<engine::Text>> Text_quest_value;
    std::vector<engine::Ref<engine::Text>> Text_reward_gem;
    std::vector<engine::Ref<engine::Object>> mRewardObj;
    std::vector<std::shared_ptr<engine::Sprite>> spRewardGem;
    std::vector<std::shared_ptr<engine::Sprite>> spRewardBtn;

    records::List<records::MissionEventData> mMisstionData;
    engine::CompositeDisposables mDisposable;
};

/// Shows its object only while the server's free-charge switch of its place is on.
class OfferwallActiveFunction final : public engine::Component {
public:
    static void Describe(engine::Schema<OfferwallActiveFunction>& s);

private:
    void OnEnable() override;

    int offerwallOrder = -1;
};

/// Moves its entry to the end of its list once the list is built.
class OfferwallEvent final : public engine::Component {
public:
    static void Describe(engine::Schema<OfferwallEvent>& s);

private:
    void OnStart() override;

    engine::Ref<engine::Object> mContent;
};

}  // namespace quillmere::lobby
