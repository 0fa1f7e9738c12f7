/*
 * Shows two kinds of free-gem mission, sends their reward claims to the server, and hides or
 * reorders entries of that area. The mission components subscribe to the session store in OnStart,
 * and their slots are drawn from the store's values rather than from what was clicked. For videos,
 * slot i stands for milestone 3 * (i + 1) and OnClick_Reward takes that milestone; for the
 * platform's missions it takes the slot's position itself. Both check a claim locally before
 * sending it.
 */
#include "lobby/shop/free_gems.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/shop/in_app_manager.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

// Picks sprites[0] or, with `second`, sprites[1]. A list too short for the choice gives a null
// picture instead of a read past its end, and an object without an Image is left alone.
void SetSprite(Object& object, const std::vector<std::shared_ptr<Sprite>>& sprites, bool second) {
    const std::size_t index = second ? 1 : 0;
    if (const auto image = object.GetComponent<Image>()) {
        image->ShowPicture(index < sprites.size() ? sprites[index] : nullptr);
    }
}

void SetChildSprite(Object& slot, std::string_view child,
                    const std::vector<std::shared_ptr<Sprite>>& sprites, bool second) {
    if (const Ref<Object> found = slot.Find(child)) SetSprite(*found, sprites, second);
}

}  // namespace

// The same text is the key in mRewardList, in the received map and in the claim sent to the
// server, so a change here must suit all three.
std::string MilestoneKey(int milestone) {
    return Format("reward_receive_flag_{0}", milestone);
}

// ---- Videos

QM_COMPONENT(PreVideoMission);

void PreVideoMission::Describe(Schema<PreVideoMission>& s) {
    QM_FIELD(Text_ex);
    QM_FIELD(Text_count);
    QM_FIELD(Text_reward_count);
    QM_FIELD(Text_reward_gem);
    QM_FIELD(mRewardObj);
    QM_FIELD(spRewardGem);
    QM_FIELD(spRewardBtn);
    QM_METHOD(OnClick_Ad);
    QM_METHOD(OnClick_Reward);
}

void PreVideoMission::OnStart() {
    const CacheDataManager& store = Store();
    Text_ex->SetText(ui::Phrase("{Text_video_ment_1}", store.AD_MISSION_REWARD));
    const auto& bonuses = store.AD_MISSION_FINAL_REWARD;
    for (std::size_t i = 0; i < mRewardObj.size(); ++i) {
        const int milestone = 3 * static_cast<int>(i + 1);
        mRewardObj[i]->SetActive(false);
        if (i < bonuses.size()) {
            mRewardObj[i]->SetActive(true);
            if (i < Text_reward_count.size())
                Text_reward_count[i]->SetText(ui::Phrase("{Text_reward_1}", milestone));
            if (i < Text_reward_gem.size())
                Text_reward_gem[i]->SetText(ui::Phrase("{Text_mes_26}", bonuses[i]));
        }
        // Filled before the subscription below, because ShowReceived looks its slots up here. A
        // slot hidden for want of a bonus is entered too.
        mRewardList.try_emplace(MilestoneKey(milestone), mRewardObj[i]);
    }
    mDisposable = store.inventory.SubscribeStatus(
        *this,
        {.dailyFreeGemCount = [this](int count) { VideoAdCount(count); },
         .dailyFreeGemCompleteList =
             [this](const std::map<std::string, bool>& received) { ShowReceived(received); }});
}

void PreVideoMission::VideoAdCount(int value) {
    mRewardCount = value;
    Text_count->SetText(ui::Phrase("{Text_video_ment_2}", value, Store().AD_MISSION_MAX_VALUE));
    for (std::size_t i = 0; i < mRewardObj.size(); ++i) {
        // Integer division counts the milestones reached: 7 videos give 7 / 3 = 2, so slots 0 and
        // 1 take the second sprites and slot 2 takes the first.
        const bool reached = static_cast<int>(i) < value / 3;
        SetChildSprite(*mRewardObj[i], "Image_gem", spRewardGem, reached);
        SetSprite(*mRewardObj[i], spRewardBtn, reached);
    }
}

// Touches only the slots named in `received`: a key without a slot is skipped, and a slot without
// a key keeps its last look. Disabling the button is what holds back a second claim on this side,
// as OnClick_Reward checks only the count and the index.
void PreVideoMission::ShowReceived(const std::map<std::string, bool>& received) {
    for (const auto& [key, taken] : received) {
        const auto slot = mRewardList.find(key);
        if (slot == mRewardList.end()) continue;
        if (const auto button = slot->second->GetComponent<Button>())
            button->SetInteractable(!taken);
        if (const Ref<Object> done = slot->second->Find("Image_comp")) done->SetActive(taken);
    }
}

// The callbacks capture nothing of this component, so they do not depend on it still being there.
// mRewardCount is not raised here; it moves only when VideoAdCount runs.
void PreVideoMission::OnClick_Ad() {
    const CacheDataManager& store = Store();
    if (mRewardCount >= store.AD_MISSION_MAX_VALUE) {
        ui::Toast("{Text_mes_75}");
        return;
    }
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD([](bool) {
        net::NetworkManager::Instance().VideoGiftDailyViewData([](const net::Result<>& viewed) {
            if (!viewed) return;
            const int gems = Store().AD_MISSION_REWARD;
            ui::Toast(ui::Phrase("{Text_mes_78}", gems));
            popups::BasePopupManager::Instance().OpenGemEffectPopup(gems);
        });
    });
}

// Index 6 needs at least six videos and pays entry 6 / 3 - 1 = 1. The lower bound of 3 keeps that
// result from being negative before the cast to an unsigned type.
void PreVideoMission::OnClick_Reward(int index) {
    if (mRewardCount < index || index < 3) return;
    const auto& bonuses = Store().AD_MISSION_FINAL_REWARD;
    const std::size_t entry = static_cast<std::size_t>(index / 3 - 1);
    if (entry >= bonuses.size()) return;
    // Copied, because the answer comes later and the callback should not depend on the store's
    // list staying as it is.
    const std::string bonus = bonuses[entry];
    net::NetworkManager::Instance().VideoGiftDailyRewardData(
        MilestoneKey(index), [bonus](const net::Result<>& collected) {
            if (!collected) return;
            ui::Toast(ui::Phrase("{Text_mes_78}", bonus));
            // The bonus is text; if it does not parse as a number, the effect opens with 0.
            popups::BasePopupManager::Instance().OpenGemEffectPopup(TryParseInt(bonus).value_or(0));
        });
}

// ---- The platform's missions

QM_COMPONENT(PreOfferwallMission);

void PreOfferwallMission::Describe(Schema<PreOfferwallMission>& s) {
    QM_FIELD(Text_count);
    QM_FIELD(Text_quest_value);
    QM_FIELD(Text_reward_gem);
    QM_FIELD(mRewardObj);
    QM_FIELD(spRewardGem);
    QM_FIELD(spRewardBtn);
    QM_METHOD(OnClick_Reward);
    QM_METHOD(OnClick);
}

void PreOfferwallMission::OnStart() {
    mDisposable = Store().inventory.SubscribeStatus(
        *this, {.dailyOfferwallCount = [this](int) { OfferwallMisstionSetting(); }});
}

// Rebuilds mMisstionData from the store and redraws the slots in the same order. It runs on
// enabling, on a change of the count and after a claim, so it has to start from an empty list each
// time. OnClick_Reward's index points into this list.
void PreOfferwallMission::OfferwallMisstionSetting() {
    mMisstionData.clear();
    const int offerwall = Store().offerwallMissionType;
    for (const auto& mission : Store().Events().missionEventData) {
        if (mission->mission_type == offerwall) mMisstionData.push_back(mission);
    }
    // Missions beyond the last slot stay in the list but are not drawn, and slots beyond the last
    // mission are left as they were.
    const std::size_t shown = std::min(mMisstionData.size(), mRewardObj.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const records::MissionEventData& mission = *mMisstionData[i];
        Object& slot = *mRewardObj[i];
        slot.SetActive(true);
        if (const auto item = InAppManager::Instance().GetProductItemOne(mission.reward_id);
            item && i < Text_reward_gem.size()) {
            Text_reward_gem[i]->SetText(ui::Phrase("{Text_mes_26}", item->item_qny));
        }
        const bool finished = mission.count >= mission.quest_value;
        if (i < Text_quest_value.size()) {
            Text_quest_value[i]->SetText(ui::Phrase("{Text_reward_1}", mission.quest_value));
            Text_quest_value[i]->SetColor(finished ? Color::White() : Color::Black());
        }
        SetChildSprite(slot, "Image_gem", spRewardGem, finished);
        SetSprite(slot, spRewardBtn, finished);
        Text_count->SetText(
            ui::Phrase("{Text_offerwall_ment_1}", mission.count, mission.quest_value));
        if (const Ref<Object> done = slot.Find("Image_complete")) done->SetActive(mission.isReward);
    }
}

void PreOfferwallMission::OnClick_Reward(int index) {
    if (index < 0 || index >= static_cast<int>(mMisstionData.size())) return;
    const auto mission = mMisstionData[static_cast<std::size_t>(index)];
    // A mission that is already rewarded or short of its goal sends nothing: 4 of 5 stops here, 5
    // of 5 goes on.
    if (mission->isReward || mission->count < mission->quest_value) return;
    // The callback holds its own mission pointer, since the list may be rebuilt before the answer
    // comes.
    net::NetworkManager::Instance().RewardMissionEvent(
        mission->tid, Guard([this, mission](const net::Result<>& rewarded) {
            if (!rewarded) return;
            OfferwallMisstionSetting();
            const auto item = InAppManager::Instance().GetProductItemOne(mission->reward_id);
            popups::BasePopupManager::Instance().OpenRewardPopup(
                ui::TextTranslator::Translate("{popup_mission_daily_freegem_progress}"),
                ui::Phrase("{Text_mes_26}", item ? item->item_qny : 0), "GEM");
        }));
}

// ---- Entries of the free-gem area

QM_COMPONENT(OfferwallActiveFunction);

void OfferwallActiveFunction::Describe(Schema<OfferwallActiveFunction>& s) {
    QM_FIELD(offerwallOrder);
}

// A place missing from the switches counts as off, so the object hides itself.
void OfferwallActiveFunction::OnEnable() {
    const auto& switches = Store().offerwallActiveData;
    const auto found = switches.find(offerwallOrder);
    SetActive(found != switches.end() && found->second);
}

QM_COMPONENT(OfferwallEvent);

void OfferwallEvent::Describe(Schema<OfferwallEvent>& s) {
    QM_FIELD(mContent);
}

void OfferwallEvent::OnStart() {
    StartTask([this]() -> Task<> {
        co_await Seconds(0.1);
        // The move comes before the rebuild so that the layout is worked out with the new order.
        GetObject().SetAsLastSibling();
        if (mContent) Layout::RebuildNow(*mContent);
    });
}

}  // namespace quillmere::lobby
