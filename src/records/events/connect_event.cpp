/*
 * Works out which connection rewards belong to a schedule and what state they are in. A schedule
 * names its rewards in a text of ids, which EventsOf resolves against the event list held by
 * CacheDataManager; each reward then answers for its own completion, dates and hours. Dates and
 * hours are kept as text and parsed on each call, so the answers follow the current fields, the
 * shared lists and the Korean clock.
 */
#include "records/events/connect_event.h"

#include <algorithm>

#include "records/binder.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"

namespace quillmere::records {

using session::CacheDataManager;

namespace {

/// The store's connection events that belong to the schedule.
List<ConnectEventData> EventsOf(const ConnectEventScheduleData& schedule) {
    // Parsed once, ahead of the filter, rather than for each event.
    const std::vector<int> ids = schedule.connectionEventList();
    // Walks the store and not the ids: an id without an event is dropped, and an id listed twice
    // does not repeat its event.
    return Filter(CacheDataManager::Instance().Events().connectEventDataList,
                  [&](const ConnectEventData& event) {
                      return std::ranges::count(ids, event.seqConnectGiftId) > 0;
                  });
}

}  // namespace

engine::DateTime ConnectEventScheduleData::startDate() const {
    return ParseDateText(start_date);
}

engine::DateTime ConnectEventScheduleData::endDate() const {
    return ParseDateText(end_data);
}

std::vector<int> ConnectEventScheduleData::connectionEventList() const {
    return CacheDataManager::GetIntListFromString(connectionEventArray);
}

std::vector<int> ConnectEventScheduleData::viewOptionList() const {
    return CacheDataManager::GetIntListFromString(viewOptionArray);
}

// Only the value 1 enables a schedule; other non-zero numbers leave it off.
bool ConnectEventScheduleData::IsEnable() const {
    return enable == 1 && CacheDataManager::Instance().IsBetweenKoreaDate(startDate(), endDate());
}

bool ConnectEventScheduleData::IsCurrentGetReward() const {
    return std::ranges::any_of(EventsOf(*this), &ConnectEventData::isReward);
}

// The start time is not tested, so a window that opens later today counts. For 18:00 to 20:00 the
// answer is true at noon and at 20:00 exactly, and false a second later. An end time that cannot
// be parsed becomes the minimum span and rules the reward out.
bool ConnectEventScheduleData::IsYetReward() const {
    const engine::TimeSpan now = CacheDataManager::Instance().koreaTime().TimeOfDay();
    return std::ranges::any_of(EventsOf(*this), [now](const auto& event) {
        return !event->IsCompleted() && event->IsOfferedToday() && event->endTime() >= now;
    });
}

engine::DateTime ConnectEventData::startDay() const {
    return ParseDateText(start_date);
}

engine::DateTime ConnectEventData::endDay() const {
    return ParseDateText(end_date);
}

engine::TimeSpan ConnectEventData::startTime() const {
    return ParseTimeOfDayText(start_time);
}

engine::TimeSpan ConnectEventData::endTime() const {
    return ParseTimeOfDayText(end_time);
}

bool ConnectEventData::IsCompleted() const {
    return std::ranges::count(CacheDataManager::Instance().Events().connectEventCompleteId,
                              seqConnectGiftId) > 0;
}

bool ConnectEventData::IsOfferedToday() const {
    return CacheDataManager::Instance().IsBetweenKoreaDate(startDay(), endDay());
}

bool ConnectEventData::isReward() const {
    return !IsCompleted() &&
           CacheDataManager::Instance().IsBetweenKoreaTime(startTime(), endTime());
}

const FieldTable& ConnectEventScheduleData::Fields() {
    using R = ConnectEventScheduleData;
    // The key end_date fills the member end_data. Both arrays are kept as text and split by
    // connectionEventList and viewOptionList.
    static const FieldTable kTable{
        Key<&R::seq>("seq"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_data>("end_date"),
        Key<&R::connectionEventArray>("connection_event_array"),
        Key<&R::enable>("enable"),
        Key<&R::imageUrl>("image_url"),
        Key<&R::viewOptionArray>("view_option_array"),
        Key<&R::comment>("comment"),
    };
    return kTable;
}

const FieldTable& ConnectEventData::Fields() {
    using R = ConnectEventData;
    // seq_conn_gift is the id that schedules list and that IsCompleted looks for.
    static const FieldTable kTable{
        Key<&R::seqConnectGiftId>("seq_conn_gift"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),
        Key<&R::start_time>("start_time"),
        Key<&R::end_time>("end_time"),
        Key<&R::items>("items"),
        Key<&R::isTimeTextActive>("isTimeTextActive"),
    };
    return kTable;
}

}  // namespace quillmere::records
