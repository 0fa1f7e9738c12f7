/*
 * Decides when a mission's reward can be taken, and names the JSON keys from which missions,
 * mission boards and the user's progress are read. IsReadyReward weighs the mission's own progress
 * against the store's Korean clock and, where one mission depends on another, looks that one up in
 * the same store. Its answer therefore rests on the progress having been copied into the records
 * first.
 */
#include "records/events/mission_event.h"

#include "records/binder.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"

namespace quillmere::records {

// The text is parsed anew at each call. A start that is no date becomes the maximum date-time, so
// such a mission counts as not yet started.
engine::DateTime MissionEventData::startDate() const {
    return ParseDateText(start_date);
}

engine::DateTime MissionEventData::endDate() const {
    return ParseDateText(end_date);
}

bool MissionEventData::IsReadyReward() const {
    const auto& store = session::CacheDataManager::Instance();
    // activeTime defaults to the maximum date-time, so a mission that got no progress stops here.
    // With quest_value 5, a count of 4 fails, while 5 or 7 passes.
    if (isReward || activeTime > store.koreaTime() || !IsFullCount()) return false;
    if (clear_mission == 0) return true;
    const auto required =
        FindBy(store.Events().missionEventData, &MissionEventData::tid, clear_mission);
    // A required mission that is not in the list does not block the reward. If mission 12 has
    // clear_mission 11, it waits for isReward on 11; the clear_mission of 11 itself is not
    // followed.
    return !required || required->isReward;
}

const FieldTable& MissionEventData::Fields() {
    using R = MissionEventData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::mission_group_id>("mission_group_id"),
        Key<&R::mission_type>("mission_type"),
        Key<&R::quest_type>("quest_type"),
        Key<&R::quest_value>("quest_value"),
        Key<&R::clear_mission>("clear_mission"),
        Key<&R::click_event_type>("click_event_type"),
        Key<&R::click_event_pram>("click_event_pram"),
        Key<&R::reset_type>("reset_type"),
        Key<&R::cooltime>("cooltime"),
        Key<&R::thumnail>("thumnail"),
        Key<&R::reward_id>("reward_id"),
        Key<&R::localization_name>("localization_name"),
        Key<&R::localization_description>("localization_description"),
        Key<&R::vip_thumnail>("vip_thumnail"),
        Key<&R::vip_reward_id>("vip_reward_id"),
        Key<&R::vip_localization_description>("vip_localization_description"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),
        Key<&R::bgImageName>("item_bg_image"),
        Key<&R::activeRewardMain>("reward_main"),
        Key<&R::count>("count"),
        Key<&R::expireDate>("expireDate"),
        Key<&R::activeTime>("activeTime"),
        Key<&R::isReward>("isReward"),
        Key<&R::isVipReward>("isVipReward"),
    };
    return kTable;
}

const FieldTable& MissionEventManagement::Fields() {
    using R = MissionEventManagement;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::missionType>("mission_type"),
        Key<&R::missionGroupId>("mission_group_id"),
        Key<&R::bgImage>("bg_image"),
        Key<&R::platformComment>("platform_comment"),
        Key<&R::active>("active"),
        Key<&R::uiType>("ui_type"),
        Key<&R::displayOrder>("display_order"),
        Key<&R::startDateStr>("display_days_start"),
        Key<&R::endDateStr>("display_days_end"),
        Key<&R::function1>("btn1_function"),
        Key<&R::function2>("btn2_function"),
        Key<&R::function3>("btn3_function"),
    };
    return kTable;
}

const FieldTable& MissionEventServerData::Fields() {
    using R = MissionEventServerData;
    // Times are text and the reward marks are numbers here, while MissionEventData holds
    // date-times and bools, so the copy between the two has to convert.
    static const FieldTable kTable{
        Key<&R::missionId>("mission_id"), Key<&R::count>("count"),
        Key<&R::expiredDate>("expired"),  Key<&R::activeTime>("activeTime"),
        Key<&R::reward>("reward"),        Key<&R::vipReward>("vip_reward"),
    };
    return kTable;
}

}  // namespace quillmere::records
