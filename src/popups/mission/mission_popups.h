#pragma once

#include <memory>
#include <vector>

#include "core/call_back_manager.h"
#include "core/enums.h"
#include "engine/scene/component.h"
#include "records/record.h"

namespace quillmere::engine {
class Animation;
class Image;
class RawImage;
class ScrollView;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct MissionEventData;
struct MissionEventManagement;
}  // namespace quillmere::records
namespace quillmere::ui {
class UGUIScrollSnap;
}

namespace quillmere::popups {

class PopMissionEvent;
class PreMissionEventGroup;

/// The popup of the missions and the free gems, one page each. It always opens on the first.
class PopMission final : public engine::Component {
public:
    static void Describe(engine::Schema<PopMission>& s);

    void OnClick(int page);
    void OnPageChange(int page);
    int CurrentPage() const { return mCurrent; }
    /// The mission boards of its first page.
    engine::Ref<PopMissionEvent> Events() const { return mEvents; }

private:
    /// Whoever opens it has just asked the server, so the first page is not asked for again.
    void OnEnable() override {
        mCurrent = 0;
        OnPageChange(0);
    }

    std::vector<engine::Ref<engine::Object>> mPage;
    std::vector<engine::Ref<engine::Text>> Text_PageName;
    std::vector<engine::Ref<engine::Image>> PageBtnBG;
    /// The chosen tab's background, then the others'.
    std::vector<std::shared_ptr<engine::Sprite>> btnBG;
    engine::Ref<PopMissionEvent> mEvents;
    int mCurrent = 0;
};

/// The mission boards, side by side: each a main mission and further ones, with claim and go-to
/// actions.
class PopMissionEvent final : public engine::Component {
public:
    static void Describe(engine::Schema<PopMissionEvent>& s);

    /// Builds a board for each running group of missions.
    void Set(CallBackManager::CallBackAction closeCallback);
    void DoOnClickClose();
    /// Swallows taps while a claim is on its way or being shown.
    void ButtonBlock(bool on);
    bool IsBlocked() const;
    /// Leads to the free gems: the page beside this one when it lies in the free-charging popup,
    /// that popup otherwise.
    void OpenOfferwall();
    const std::vector<engine::Ref<engine::Object>>& Groups() const { return groupList; }
    /// Asks the server how far every mission has come, and redraws the rows with its answer:
    /// the videos of the free gems' page count for missions too.
    void Refresh();

private:
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<ui::UGUIScrollSnap> snap;
    engine::Ref<engine::Object> content;
    engine::Ref<engine::Object> dotContent;
    engine::Ref<engine::Object> moveObjGroup;
    engine::Ref<engine::Object> blockBtn;
    /// Says that no board runs now.
    engine::Ref<engine::Object> emptyObj;
    CallBackManager::CallBackAction closeCallback;
    std::vector<engine::Ref<engine::Object>> groupList;
};

/// One board: the group's picture, description and term over its rows.
class PreMissionEventGroup final : public engine::Component {
public:
    static void Describe(engine::Schema<PreMissionEventGroup>& s);

    void Set(PopMissionEvent& parent, std::shared_ptr<records::MissionEventManagement> data);
    /// Redraws every row from the missions' state.
    void UpdateUI();
    void ClosePopup();
    void ButtonBlock(bool on);
    bool IsBlocked() const;
    PopMissionEvent& Parent() const { return *parent; }
    const std::vector<engine::Ref<engine::Object>>& Items() const { return itemList; }

private:
    void InitUI();
    void CreateItem();
    void SetScroll();
    engine::Task<> SetScrollPosition();
    void DoOnClickOfferwall() {}
    void AdFunction1() {}
    void AdFunction2() {}
    void AdFunction3() {}

    engine::Ref<engine::RawImage> bg;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> term;
    engine::Ref<engine::Object> btn1;
    engine::Ref<engine::Object> btn2;
    engine::Ref<engine::Object> btn3;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<engine::Object> rewardGroupContent;
    engine::Ref<engine::Object> rewardMainContent;
    engine::Ref<engine::Object> cloneItem;
    engine::Ref<engine::Object> cloneMainItem;

    engine::Ref<PopMissionEvent> parent;
    std::shared_ptr<records::MissionEventManagement> managementData;
    std::vector<engine::Ref<engine::Object>> itemList;
    std::shared_ptr<records::MissionEventData> itemDataMain;
    records::List<records::MissionEventData> itemDataList;
    bool isInit = false;
};

/// One mission of a board: its progress, and a tap that claims its reward or leads to it.
class PreMissionEventGroupItem final : public engine::Component {
public:
    static void Describe(engine::Schema<PreMissionEventGroupItem>& s);

    void SetItem(std::shared_ptr<records::MissionEventData> data, PreMissionEventGroup& parent,
                 CallBackManager::CallBackAction clickCallback);
    void UpdateUI(bool isCurrent);
    void OnClick();
    Enums::MissionRewardState State() const { return rewardState; }

private:
    void SetUI();
    void InitUI();
    void Reward();
    void GoToMission();
    engine::Task<> ShowReward(std::string itemCategory);

    engine::Ref<engine::Image> rewardIconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> numText;
    /// What the mission pays, and how far the player has come.
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> gauge;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Object> getObj;
    engine::Ref<engine::Object> lockObj;
    engine::Ref<engine::Object> completeObj;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color getColor{1, 1, 1, 1};

    std::shared_ptr<records::MissionEventData> missionData;
    engine::Ref<PreMissionEventGroup> parent;
    CallBackManager::CallBackAction callback;
    bool isVip = false;
    Enums::MissionRewardState rewardState = Enums::MissionRewardState::Normal;
};

/// A mission row of the older boards: its number, its description in the reward's place and its
/// marks. A claim does not hold the board's taps.
class MissionRowView : public engine::Component {
public:
    static void Describe(engine::Schema<MissionRowView>& s);

    void UpdateUI(bool isCurrent);
    void OnClick();
    Enums::MissionRewardState State() const { return rewardState; }

protected:
    void Fill(std::shared_ptr<records::MissionEventData> data, int order,
              CallBackManager::CallBackAction clickCallback);
    /// What follows the answer to a video watched for the mission.
    virtual void AfterVideo() = 0;
    /// Leads to the free gems, and away from the board.
    virtual void LeaveForOfferwall() = 0;

private:
    void Reward();
    void GoToMission();
    engine::Task<> ShowReward(std::string itemCategory);

    engine::Ref<engine::Image> rewardIconImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Object> getObj;
    engine::Ref<engine::Object> completeObj;

    std::shared_ptr<records::MissionEventData> missionData;
    CallBackManager::CallBackAction callback;
    bool vip = false;
    /// A claim is on its way.
    bool mSending = false;
    Enums::MissionRewardState rewardState = Enums::MissionRewardState::Normal;
};

/// An older row that stands in the popup itself.
class PreMissionEvent final : public MissionRowView {
public:
    void SetItem(std::shared_ptr<records::MissionEventData> data, int order,
                 PopMissionEvent& parent, CallBackManager::CallBackAction clickCallback);

private:
    void AfterVideo() override {}
    void LeaveForOfferwall() override;

    engine::Ref<PopMissionEvent> parent;
};

/// An older row that stands on a board.
class PreMissionEventItem final : public MissionRowView {
public:
    void SetItem(std::shared_ptr<records::MissionEventData> data, int order,
                 PreMissionEventGroup& parent, CallBackManager::CallBackAction clickCallback);

private:
    void AfterVideo() override { parent->UpdateUI(); }
    void LeaveForOfferwall() override { parent->Parent().OpenOfferwall(); }

    engine::Ref<PreMissionEventGroup> parent;
};

}  // namespace quillmere::popups
