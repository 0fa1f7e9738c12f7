/*
 * Shows the running missions and pays their rewards. MissionEventPopup refreshes the missions,
 * then PopMissionEvent builds a board per group and each board clones a row per mission. A tapped
 * row either claims through RewardMissionEvent and announces the reward after its clip, or goes
 * through EarnMission to a video or the offerwall. Rows of a board share mission records and the
 * owner's blockBtn, which holds off taps on them while a claim runs. MissionRowView carries the
 * same flow for the older rows, with a flag of its own in place of the block.
 */
#include "popups/mission/mission_popups.h"

#include <algorithm>
#include <functional>

#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/base/math.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/shop_data.h"
#include "records/events/mission_event.h"
#include "session/delivery/file_down_manager.h"
#include "session/event_state.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "ui/scroll/ugui_scroll_snap.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using Enums::MissionRewardState;
using session::Store;

QM_COMPONENT(PopMission);
QM_COMPONENT(PopMissionEvent);
QM_COMPONENT(PreMissionEventGroup);
QM_COMPONENT(PreMissionEventGroupItem);
QM_COMPONENT(PreMissionEvent);
QM_COMPONENT(PreMissionEventItem);
QM_POPUP(PopMission, "Popup_Mission", "popups/Mission", Panel::Full);

namespace {

/// Waits for a row's "Complete" clip to play out, and a frame more, before its reward is told.
Task<> AfterCompleteClip(Ref<Object> completeObj) {
    // Stays 0 when the row has no such object or no animation on it; the reward is then told after
    // the short extra wait alone.
    float length = 0;
    if (completeObj)
        if (const auto animation = completeObj->GetComponent<Animation>())
            length = animation->Length("Complete");
    // A clip of 0.5 seconds gives a wait of 0.6 seconds and then one frame.
    co_await Seconds(length + 0.1f);
    co_await NextFrame();
}

const Color kChosenTabColor{245 / 255.f, 173 / 255.f, 0, 1};
const Color kReadyRewardColor{66 / 255.f, 148 / 255.f, 204 / 255.f, 1};
// A group's uiType is appended to this path to find its board template, so the two must match a
// stored template name.
constexpr std::string_view kGroupTemplates = "New/Prefab/MissionGroup/";
constexpr std::string_view kOfferwall = "Popup_Offerwall";
// Values of click_event_type that EarnMission acts on. A tap on a mission of another type leads
// nowhere.
constexpr int kWatchAnAd = 1;
constexpr int kOpenAPopup = 2;

/// The first item of the catalogue's product that rewards a mission.
std::shared_ptr<records::ShopProductData::ProductItemList> RewardItem(int productId) {
    // A null result matters to both callers: the reward label is left empty, and a claim is not
    // sent at all.
    for (const auto& item : Store().Shop().shopProductData->product_item_list) {
        if (item && item->seq_product == productId) return item;
    }
    return nullptr;
}

/// Where a row of the mission stands: its reward ready, taken, or still to be earned.
MissionRewardState RewardStateOf(const records::MissionEventData& mission) {
    // Readiness is asked first, so it decides when both tests would hold. The rows draw themselves
    // and choose what a tap does from this one answer.
    if (mission.IsReadyReward()) return MissionRewardState::Get;
    if (mission.isReward) return MissionRewardState::Complete;
    return MissionRewardState::Normal;
}

/// The mission whose reward must be taken before this one's, while it is not taken yet.
std::shared_ptr<records::MissionEventData> AwaitedEarlier(
    const records::MissionEventData& mission) {
    // A clear_mission of 0 means that nothing comes before. With 7, mission 7 is returned until
    // its isReward is set; an id that is not in the list holds nothing back.
    if (mission.clear_mission == 0) return nullptr;
    const auto earlier = records::FindBy(Store().Events().missionEventData,
                                         &records::MissionEventData::tid, mission.clear_mission);
    return earlier && !earlier->isReward ? earlier : nullptr;
}

/// Leads a tap on a mission still to be earned to what earns it: a video, which the server then
/// counts (and `counted` follows), or the offerwall.
void EarnMission(const Component& row, const records::MissionEventData& mission,
                 std::function<void()> counted, const std::function<void()>& toOfferwall) {
    if (mission.click_event_type == kWatchAnAd) {
        // The video ends long after this function has returned, so `counted` is moved into the
        // callback. `toOfferwall` is called at once and can stay a reference.
        platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(
            row.Guard([&row, counted = std::move(counted)](bool) {
                net::NetworkManager::Instance().ADWatchingMissionEvent(
                    row.Guard([counted](const net::Result<>& taken) {
                        // The row is redrawn after the server has accepted the view; on a failed
                        // answer it stays as it was.
                        if (taken) counted();
                    }));
            }));
    } else if (mission.click_event_type == kOpenAPopup && mission.click_event_pram == kOfferwall) {
        toOfferwall();
    }
}

}  // namespace

// The missions are counted on the server while the player reads; the boards are drawn from what
// it says now, whether or not it answers.
void BasePopupManager::MissionEventPopup(Ref<Object>) {
    net::NetworkManager::Instance().RefreshMissionEvent([](const net::Result<>&) {
        auto& popups = BasePopupManager::Instance();
        const Ref<PopMission> mission = popups.Provide<PopMission>();
        // The boards are filled before the popup opens, so it appears with the refreshed missions.
        // No close callback is needed on this path.
        if (const auto events = mission->Events()) events->Set({});
        popups.OpenPopup(mission->GetObject());
    });
}

void BasePopupManager::OpenOfferwallPopup(Ref<Object>, CALLBACK) {
    // Goes through the same refresh and opens the same popup as the mission entry.
    MissionEventPopup();
}

// ---- The popup

void PopMission::Describe(Schema<PopMission>& s) {
    QM_FIELD(mPage);
    QM_FIELD(Text_PageName);
    QM_FIELD(PageBtnBG);
    QM_FIELD(btnBG);
    QM_FIELD(mEvents);
    QM_METHOD(OnClick);
}

void PopMission::OnClick(int page) {
    OnPageChange(page);
}

void PopMission::OnPageChange(int page) {
    // Must be worked out before mCurrent changes. Coming back from page 1 to page 0 asks the
    // server again, while a second tap on page 0 does not.
    const bool backToMissions = page == 0 && mCurrent != 0;
    mCurrent = page;
    if (backToMissions && mEvents) mEvents->Refresh();
    for (int i = 0; i < std::ssize(mPage); ++i) {
        const bool chosen = i == page;
        mPage[i]->SetActive(chosen);
        // The label and background lists may be shorter than the page list. Backgrounds also need
        // two sprites: the first for the chosen tab, the second for the rest.
        if (i < std::ssize(Text_PageName))
            Text_PageName[i]->SetColor(chosen ? kChosenTabColor : Color{1, 1, 1, 1});
        if (i < std::ssize(PageBtnBG) && btnBG.size() >= 2)
            PageBtnBG[i]->SetSprite(btnBG[chosen ? 0 : 1]);
    }
}

// ---- The boards

void PopMissionEvent::Describe(Schema<PopMissionEvent>& s) {
    QM_FIELD(scroll);
    QM_FIELD(snap);
    QM_FIELD(content);
    QM_FIELD(dotContent);
    QM_FIELD(moveObjGroup);
    QM_FIELD(blockBtn);
    QM_FIELD(emptyObj);
    QM_METHOD(DoOnClickClose);
}

// Rebuilds everything, so it can be called on each opening. Groups with equal displayOrder keep
// the order in which the session lists them.
void PopMissionEvent::Set(CallBackManager::CallBackAction callback) {
    closeCallback = std::move(callback);
    // Lifts a block that an unfinished claim may have left from an earlier showing, since OnClick
    // of the rows would ignore taps under it.
    ButtonBlock(false);
    auto groups = Store().Events().GetActiveMissionEventManagementList();
    std::ranges::stable_sort(groups, {}, &records::MissionEventManagement::displayOrder);

    // The exchange empties groupList first, so the list never holds boards that are being
    // destroyed.
    for (const auto& group : std::exchange(groupList, {})) group->Destroy();
    for (const auto& group : groups) {
        const Ref<Object> model =
            Assets::FindTemplate(std::string(kGroupTemplates) + group->uiType);
        // A group whose uiType has no template is skipped. The tests below count boards built, not
        // groups: two groups with one template found make one board, and scrolling stays off.
        if (!model) continue;
        const Ref<Object> board = model->Clone(content);
        board->SetActive(true);
        board->GetComponent<PreMissionEventGroup>()->Set(*this, group);
        groupList.push_back(board);
    }

    if (emptyObj) emptyObj->SetActive(groupList.empty());
    // Arrows, dots, scrolling and snapping go together, and a single board needs none of them.
    const bool several = groupList.size() > 1;
    if (moveObjGroup) moveObjGroup->SetActive(several);
    if (dotContent) dotContent->SetActive(several);
    scroll->SetEnabled(several);
    if (snap) snap->SetEnabled(several);
    scroll->SetHorizontalNormalizedPosition(0);
}

void PopMissionEvent::DoOnClickClose() {
    // The callback runs while the layer is still open, before it is asked to close.
    if (closeCallback) closeCallback();
    if (const auto layer = GetComponentInParent<core::UILayer>()) layer->OnClickBtClose();
}

void PopMissionEvent::ButtonBlock(bool on) {
    // The active state of blockBtn is itself the flag that IsBlocked reads; no separate variable
    // has to be kept in step.
    blockBtn->SetActive(on);
}

bool PopMissionEvent::IsBlocked() const {
    return blockBtn->IsActiveSelf();
}

void PopMissionEvent::Refresh() {
    net::NetworkManager::Instance().RefreshMissionEvent(Guard([this](const net::Result<>& known) {
        if (!known) return;
        // Redraws the rows of the boards already built. Boards are added or removed only by Set,
        // so a change in the list of groups shows at the next opening.
        for (const auto& group : groupList) group->GetComponent<PreMissionEventGroup>()->UpdateUI();
    }));
}

void PopMissionEvent::OpenOfferwall() {
    // Opening the popup that holds these boards would close it again at once.
    if (const auto holder = GetComponentInParent<PopMission>()) return holder->OnClick(1);
    // Reached by boards that are not inside a PopMission: the other popup opens first, then their
    // own layer closes along with its callback.
    BasePopupManager::Instance().OpenOfferwallPopup();
    DoOnClickClose();
}

// ---- One board

void PreMissionEventGroup::Describe(Schema<PreMissionEventGroup>& s) {
    QM_FIELD(bg);
    QM_FIELD(description);
    QM_FIELD(term);
    QM_FIELD(btn1);
    QM_FIELD(btn2);
    QM_FIELD(btn3);
    QM_FIELD(scroll);
    QM_FIELD(rewardGroupContent);
    QM_FIELD(rewardMainContent);
    QM_FIELD(cloneItem);
    QM_FIELD(cloneMainItem);
    QM_METHOD(DoOnClickOfferwall);
    QM_METHOD(AdFunction1);
    QM_METHOD(AdFunction2);
    QM_METHOD(AdFunction3);
}

void PreMissionEventGroup::Set(PopMissionEvent& owner,
                               std::shared_ptr<records::MissionEventManagement> data) {
    // The owner is kept by address, and closing and blocking go through it, so it has to outlive
    // the board and Set has to come before the first tap.
    parent = &owner;
    managementData = std::move(data);
    itemDataMain = nullptr;
    itemDataList.clear();
    for (const auto& mission : Store().Events().GetActiveMissionDataList(*managementData)) {
        // The first main mission gets the separate place and any further one joins the ordinary
        // rows. Of missions A, B and C with B and C main, B stands apart and A and C form the
        // list.
        if (!itemDataMain && mission->isRewardMain()) {
            itemDataMain = mission;
        } else {
            itemDataList.push_back(mission);
        }
    }
    InitUI();
}

void PreMissionEventGroup::InitUI() {
    if (bg && !managementData->bgImage.empty()) {
        // The picture may arrive after the rest of the board is drawn. Until then, or if none
        // comes, bg keeps the state its template gave it.
        session::FileDownManager::Instance().GetImageLoad(
            managementData->bgImage, Store().GetImageCrcData(managementData->bgImage),
            Guard([this](std::shared_ptr<Texture> picture) {
                if (!picture) return;
                bg->SetTexture(std::move(picture));
                // Follows SetTexture because the native size is that of the new picture.
                bg->SetNativeSize();
                bg->GetObject().SetActive(true);
            }));
    }
    if (term) term->SetText(managementData->endDateStr);
    if (description)
        description->SetText(Store().GetLocalizationData(managementData->platformComment));
    if (btn2) btn2->SetActive(false);
    if (btn3) btn3->SetActive(false);
    if (btn1) {
        // The offerwall button appears when entry 0 exists and is on. Having no entry counts as
        // off.
        const auto& switches = Store().offerwallActiveData;
        const auto first = switches.find(0);
        btn1->SetActive(first != switches.end() && first->second);
    }
    CreateItem();
    isInit = true;
}

void PreMissionEventGroup::CreateItem() {
    // Emptied before the new rows are added, so UpdateUI and the row count in SetScroll see the
    // current rows alone.
    for (const auto& row : std::exchange(itemList, {})) row->Destroy();
    const auto add = [this](const Ref<Object>& model, const Ref<Object>& under,
                            std::shared_ptr<records::MissionEventData> mission) {
        const Ref<Object> row = model->Clone(under);
        itemList.push_back(row);
        row->GetComponent<PreMissionEventGroupItem>()->SetItem(std::move(mission), *this, {});
    };
    // The main row falls back to the ordinary model when the template has no special one. It is
    // also kept in itemList, so it is redrawn with the others.
    if (itemDataMain && rewardMainContent)
        add(cloneMainItem ? cloneMainItem : cloneItem, rewardMainContent, itemDataMain);
    if (!itemDataList.empty() && rewardGroupContent) {
        for (const auto& mission : itemDataList) add(cloneItem, rewardGroupContent, mission);
        // Comes after the loop because it decides by the number of rows made.
        SetScroll();
    }
}

void PreMissionEventGroup::SetScroll() {
    if (!scroll) return;
    // The main row counts too: one main and three ordinary missions make 4 and scroll, while one
    // main and two ordinary make 3 and do not.
    const bool scrolls = itemList.size() > 3;
    scroll->SetEnabled(scrolls);
    if (scrolls) StartTask(SetScrollPosition());
}

Task<> PreMissionEventGroup::SetScrollPosition() {
    co_await Seconds(0.14f);
    // The start of the list is 0 on the horizontal axis but 1 on the vertical one.
    if (scroll->Horizontal()) {
        scroll->SetHorizontalNormalizedPosition(0);
    } else {
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void PreMissionEventGroup::UpdateUI() {
    // Passing false redraws the marks without playing the "Complete" clip again on rows claimed
    // earlier.
    for (const auto& row : itemList) row->GetComponent<PreMissionEventGroupItem>()->UpdateUI(false);
}

void PreMissionEventGroup::ClosePopup() {
    parent->DoOnClickClose();
}

void PreMissionEventGroup::ButtonBlock(bool on) {
    parent->ButtonBlock(on);
}

bool PreMissionEventGroup::IsBlocked() const {
    return parent->IsBlocked();
}

// ---- One mission

void PreMissionEventGroupItem::Describe(Schema<PreMissionEventGroupItem>& s) {
    QM_FIELD(rewardIconImage);
    QM_FIELD(nameText);
    QM_FIELD(descText);
    QM_FIELD(numText);
    QM_FIELD(rewardText);
    QM_FIELD(gauge);
    QM_FIELD(progressText);
    QM_FIELD(getObj);
    QM_FIELD(lockObj);
    QM_FIELD(completeObj);
    QM_FIELD(normalColor);
    QM_FIELD(getColor);
    QM_METHOD(OnClick);
}

void PreMissionEventGroupItem::SetItem(std::shared_ptr<records::MissionEventData> data,
                                       PreMissionEventGroup& owner,
                                       CallBackManager::CallBackAction clickCallback) {
    // Mission and owner must be in place before SetUI, which reads the mission at once; taps then
    // go through the owner.
    missionData = std::move(data);
    parent = &owner;
    callback = std::move(clickCallback);
    SetUI();
}

void PreMissionEventGroupItem::SetUI() {
    // Taken from the row's place under its parent, so the clone must already stand there. Sibling
    // index 0 shows "1", and the main row counts within its own container.
    if (numText) numText->SetText(std::to_string(GetObject().SiblingIndex() + 1));
    InitUI();
    UpdateUI(false);
    GetObject().SetActive(true);
}

// Writes what does not change with progress: picture, name, description and reward. UpdateUI
// handles the rest and can therefore be called again cheaply after each answer.
void PreMissionEventGroupItem::InitUI() {
    if (rewardIconImage)
        rewardIconImage->ShowPicture(
            Assets::Find<Sprite>(isVip ? missionData->vip_thumnail : missionData->thumnail));
    if (nameText) nameText->SetText(Store().GetLocalizationData(missionData->localization_name));
    if (descText)
        descText->SetText(
            Store().GetLocalizationData(isVip ? missionData->vip_localization_description
                                              : missionData->localization_description));
    if (rewardText) {
        const auto item = RewardItem(isVip ? missionData->vip_reward_id : missionData->reward_id);
        rewardText->SetText(item ? ui::Phrase("{Text_mes_26}", item->item_qny) : "");
    }
}

void PreMissionEventGroupItem::UpdateUI(bool isCurrent) {
    // Stored because OnClick acts on the state last drawn. After missionData changes, a row must
    // be redrawn before taps follow the new state.
    rewardState = RewardStateOf(*missionData);
    // Turned off together first, so that at most one mark is left on whatever the earlier state
    // was. A template may lack any of them.
    for (const auto& mark : {getObj, lockObj, completeObj})
        if (mark) mark->SetActive(false);
    if (nameText) nameText->SetColor(normalColor);
    switch (rewardState) {
        case MissionRewardState::Complete:
            if (completeObj) {
                completeObj->SetActive(true);
                // isCurrent is true just for the row whose claim has succeeded; on other redraws
                // the mark appears without its clip.
                if (const auto animation = completeObj->GetComponent<Animation>();
                    animation && isCurrent)
                    animation->Play();
            }
            break;
        case MissionRewardState::Get:
            if (nameText) nameText->SetColor(getColor);
            if (getObj) getObj->SetActive(true);
            break;
        case MissionRewardState::Normal:
            if (lockObj) {
                lockObj->SetActive(true);
                // Done, but waiting for the reward of the one before: say which.
                const auto earlier =
                    missionData->IsFullCount() ? AwaitedEarlier(*missionData) : nullptr;
                // The label is looked for on lockObj itself. It names the earlier mission only
                // when this one's count is full, and otherwise says that the mission is in
                // progress.
                if (const auto label = lockObj->GetComponent<Text>())
                    label->SetText(
                        earlier ? ui::Phrase("{mission_after}", Store().GetLocalizationData(
                                                                    earlier->localization_name))
                                : ui::TextTranslator::Translate("{mission_in_progress}"));
            }
            break;
    }
    // A goal of at least 1 keeps the division below from dividing by zero. A count of 7 towards 5
    // is shown as 5 of 5 with a full gauge, and a negative count as 0.
    const int goal = std::max(1, missionData->quest_value);
    const int done = std::clamp(missionData->count, 0, goal);
    if (gauge) gauge->SetFillAmount(static_cast<float>(done) / static_cast<float>(goal));
    if (progressText) progressText->SetText(ui::Phrase("{mission_progress}", done, goal));
}

void PreMissionEventGroupItem::OnClick() {
    // The block belongs to the whole popup, so a claim on one row also holds back taps on rows of
    // the other boards.
    if (parent->IsBlocked()) return;
    switch (rewardState) {
        case MissionRewardState::Normal:
            // The count is full but an earlier reward is still to be taken, so the player is told
            // which one instead of being sent to earn more.
            if (const auto earlier =
                    missionData->IsFullCount() ? AwaitedEarlier(*missionData) : nullptr)
                return ui::Toast(
                    ui::Phrase("{mission_after_first}",
                               Store().GetLocalizationData(earlier->localization_name)));
            return GoToMission();
        case MissionRewardState::Get: return Reward();
        case MissionRewardState::Complete: return;
    }
}

void PreMissionEventGroupItem::Reward() {
    const auto item = RewardItem(isVip ? missionData->vip_reward_id : missionData->reward_id);
    // Leaves before the block goes up, because nothing would lift it if no claim were sent.
    if (!item) return;
    // Raised before the request so that a second tap cannot claim twice. It comes down on a failed
    // answer here, or at the end of ShowReward.
    parent->ButtonBlock(true);
    net::NetworkManager::Instance().RewardMissionEvent(
        missionData->tid,
        Guard([this, category = item->item_category](const net::Result<>& rewarded) {
            // A claim that failed leaves the row as it was, and the board open to taps.
            if (!rewarded) return parent->ButtonBlock(false);
            missionData->isReward = true;
            // A mission that waited for this one's reward may be ready now.
            parent->UpdateUI();
            // Must follow the board's redraw, which also covers this row and switches completeObj
            // off and on without a clip. Drawn last, the row plays its clip undisturbed.
            UpdateUI(true);
            StartTask(ShowReward(category));
        }));
}

// The category is taken by value because the coroutine is suspended while the clip plays, and the
// caller's string may be gone by then.
Task<> PreMissionEventGroupItem::ShowReward(std::string itemCategory) {
    co_await AfterCompleteClip(completeObj);
    // A row that shows its reward announces that; one without says what it asked, as the others do.
    const Ref<Text> line = rewardText ? rewardText : descText ? descText : nameText;
    BasePopupManager::Instance().OpenRewardPopup("", line ? line->GetText() : "", itemCategory);
    // Lifted after the reward popup has been opened, so no other claim starts during the clip.
    parent->ButtonBlock(false);
}

void PreMissionEventGroupItem::GoToMission() {
    // A counted video redraws the whole board, since progress may have changed on several rows.
    // The offerwall is reached through the board's owner, which knows how to leave.
    EarnMission(
        *this, *missionData, [this] { parent->UpdateUI(); },
        [this] { parent->Parent().OpenOfferwall(); });
}

// ---- The older rows

void MissionRowView::Describe(Schema<MissionRowView>& s) {
    QM_FIELD(rewardIconImage);
    QM_FIELD(rewardText);
    QM_FIELD(numText);
    QM_FIELD(getObj);
    QM_FIELD(completeObj);
    QM_METHOD(OnClick);
}

void MissionRowView::Fill(std::shared_ptr<records::MissionEventData> data, int order,
                          CallBackManager::CallBackAction clickCallback) {
    missionData = std::move(data);
    callback = std::move(clickCallback);
    // Reset with each new mission, so that a row used again starts with the ordinary reward, texts
    // and picture.
    vip = false;
    // The order counts from zero: 0 is shown as "1".
    if (numText) numText->SetText(std::to_string(order + 1));
    UpdateUI(false);
    GetObject().SetActive(true);
}

void MissionRowView::UpdateUI(bool isCurrent) {
    rewardState = RewardStateOf(*missionData);
    for (const auto& mark : {getObj, completeObj})
        if (mark) mark->SetActive(false);
    // Picture and text are written on every redraw, unlike in PreMissionEventGroupItem, where
    // InitUI writes them once.
    if (rewardIconImage)
        rewardIconImage->ShowPicture(
            Assets::Find<Sprite>(vip ? missionData->vip_thumnail : missionData->thumnail));
    if (rewardText) {
        rewardText->SetText(
            Store().GetLocalizationData(vip ? missionData->vip_localization_description
                                            : missionData->localization_description));
        rewardText->SetColor(rewardState == MissionRewardState::Get ? kReadyRewardColor
                                                                    : Color{1, 1, 1, 1});
    }
    // A mission still to be earned shows neither mark. The clip plays only for the row just
    // claimed.
    if (rewardState == MissionRewardState::Complete && completeObj) {
        completeObj->SetActive(true);
        if (const auto animation = completeObj->GetComponent<Animation>(); animation && isCurrent)
            animation->Play();
    } else if (rewardState == MissionRewardState::Get && getObj) {
        getObj->SetActive(true);
    }
}

void MissionRowView::OnClick() {
    switch (rewardState) {
        // Leads straight to earning; these rows do not look for an earlier mission whose reward is
        // awaited.
        case MissionRewardState::Normal: return GoToMission();
        case MissionRewardState::Get: return Reward();
        case MissionRewardState::Complete: return;
    }
}

void MissionRowView::Reward() {
    const auto item = RewardItem(vip ? missionData->vip_reward_id : missionData->reward_id);
    // The board stays open to taps, but this row asks only once at a time.
    if (!item || mSending) return;
    mSending = true;
    net::NetworkManager::Instance().RewardMissionEvent(
        missionData->tid,
        Guard([this, category = item->item_category](const net::Result<>& rewarded) {
            // Cleared on success and failure alike. After a success the Complete state keeps
            // further taps from claiming, and after a failure the row can ask again.
            mSending = false;
            if (!rewarded) return;
            missionData->isReward = true;
            // Redraws after isReward is set, so the state becomes Complete and the clip that
            // ShowReward waits for starts here.
            UpdateUI(true);
            StartTask(ShowReward(category));
        }));
}

Task<> MissionRowView::ShowReward(std::string itemCategory) {
    co_await AfterCompleteClip(completeObj);
    // Announces the description shown on the row; without a label the popup opens with an empty
    // text.
    BasePopupManager::Instance().OpenRewardPopup("", rewardText ? rewardText->GetText() : "",
                                                 itemCategory);
}

void MissionRowView::GoToMission() {
    // What follows a video and how to leave for the offerwall depend on the owner, so the concrete
    // row supplies both steps.
    EarnMission(*this, *missionData, [this] { AfterVideo(); }, [this] { LeaveForOfferwall(); });
}

void PreMissionEvent::SetItem(std::shared_ptr<records::MissionEventData> data, int order,
                              PopMissionEvent& owner,
                              CallBackManager::CallBackAction clickCallback) {
    // Stored before Fill, which turns the row on: from then on a tap may need the owner.
    parent = &owner;
    Fill(std::move(data), order, std::move(clickCallback));
}

// This row closes the popup's layer itself, without its close callback.
void PreMissionEvent::LeaveForOfferwall() {
    // Inside a PopMission the offerwall is page 1, so changing the page is enough and nothing is
    // closed.
    if (const auto holder = parent->GetComponentInParent<PopMission>()) return holder->OnClick(1);
    BasePopupManager::Instance().OpenOfferwallPopup();
    if (const auto layer = parent->GetComponentInParent<core::UILayer>()) layer->OnClickBtClose();
}

void PreMissionEventItem::SetItem(std::shared_ptr<records::MissionEventData> data, int order,
                                  PreMissionEventGroup& owner,
                                  CallBackManager::CallBackAction clickCallback) {
    // Same order as in PreMissionEvent, but the owner here is one board, not the popup's whole set
    // of boards.
    parent = &owner;
    Fill(std::move(data), order, std::move(clickCallback));
}

}  // namespace quillmere::popups
