// Attendance: one reward a day for coming back, on a board that starts again each calendar month
// of the player's service. A day is the date in the service's own time.

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/periods.h"

namespace quillmere::standin {
namespace {

/// The "attendance" section of service.json.
struct AttendanceSettings {
    /// The gems of each day of the board, in order. An empty board means no attendance runs.
    std::vector<int> gems;
    /// What a rewarded video multiplies the day's gems by.
    int videoFactor = 1;
};

void from_json(const Json& json, AttendanceSettings& settings) {
    settings.gems = json.value("gems", std::vector<int>{});
    settings.videoFactor = std::max(json.value("video_factor", 1), 1);
}

/// The player's "attendance" document.
struct Attendance {
    /// The board's month, as yyyy * 12 + month - 1; days taken in it; when the last was taken.
    int month = 0;
    int taken = 0;
    std::int64_t lastTaken = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Attendance, month, taken, lastTaken)

/// The document as of today: a new month starts an empty board. A clock moved back into an
/// earlier month keeps the board of the latest month that the player has reached.
Attendance& CurrentAttendance(Call& call) {
    Attendance& attendance = call.State<Attendance>("attendance");
    if (MoveOn(attendance.month, Calendar::OfService(call).Month(call.now))) {
        attendance.taken = 0;
    }
    return attendance;
}

Json UserRecord(const Call& call, const Attendance& attendance, int days) {
    // The cell that today can take, or the one after today's: the client checks every cell before
    // it. A board that is full has no such cell.
    const int next = attendance.taken >= days ? -1 : attendance.taken;
    Json user = {{"regist_date", ""}, {"reward_day", days == 0 ? -1 : next}};
    if (attendance.lastTaken != 0) user["attend_date"] = attendance.lastTaken;
    return user;
}

Json ShowAttendance(Call& call) {
    const auto settings = call.Settings<AttendanceSettings>("attendance");
    const Attendance& attendance = CurrentAttendance(call);
    Json days = Json::array();
    for (int i = 0; i < std::ssize(settings.gems); ++i) {
        days.push_back(
            {{"reward_index", i + 1},
             {"reward_desc", ""},
             {"day", i + 1},
             {"rewards_info", {{{"reward_type", "GEM"}, {"reward_value", settings.gems[i]}}}}});
    }
    return {{"userAttendance_info", UserRecord(call, attendance, std::ssize(settings.gems))},
            {"attendance_info", days}};
}

Json TakeAttendance(Call& call) {
    const auto settings = call.Settings<AttendanceSettings>("attendance");
    Attendance& attendance = CurrentAttendance(call);
    const int days = std::ssize(settings.gems);
    Calendar::OfService(call).RequireLaterDay(attendance.lastTaken, call.now);
    Require(days > 0 && attendance.taken < days, Status::ConditionNotMet);
    // Only today's cell can be taken: an older board's index is refused.
    Require(call.Number("reward_index") == attendance.taken + 1, Status::NoSuchItem);
    const bool video = call.Text("video_view_flag") == "Y";
    // A boost of p percent adds the day's gems once for every whole hundred of p, as the board
    // shows it.
    const int gems = settings.gems[attendance.taken];
    const int boosted = gems + gems * (BuffValue(call, "ATTENDANCE_REWARD_ADDRATIO") / 100);
    call.GetWallet().Add(kGem, boosted * (video ? settings.videoFactor : 1));
    if (video) CountMission(call, Quest::Videos);
    ++attendance.taken;
    attendance.lastTaken = call.now;
    return {{"userAttendance_info", UserRecord(call, attendance, days)}};
}

const Feature kAttendance({
    {"usergame/attendance", ShowAttendance},
    {"usergame/attendance_obtain", TakeAttendance},
});

}  // namespace
}  // namespace quillmere::standin
