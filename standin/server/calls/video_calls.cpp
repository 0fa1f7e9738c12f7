// The videos that reward the player: the one at a chapter's end, which pays gems once for each
// chapter, and the story's, which brings the next story ticket nearer up to a daily limit.

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/periods.h"

namespace quillmere::standin {
namespace {

/// The "video" section of service.json.
struct VideoSettings {
    int chapterGems = 0;
    /// The story's videos: how many a day in each title, and the seconds each takes off the wait.
    int waitVideosPerDay = 0;
    int waitVideoSeconds = 0;
};

void from_json(const Json& json, VideoSettings& settings) {
    settings.chapterGems = json.value("chapter_gems", 0);
    settings.waitVideosPerDay = json.value("wait_videos_per_day", 0);
    settings.waitVideoSeconds = json.value("wait_video_seconds", 0);
}

struct TitleVideos {
    int rewardChapter = 0;
    /// The story's videos watched on `waitDay` (days since 1970, UTC).
    int waited = 0;
    std::int64_t waitDay = 0;
};

/// The player's "videos" document.
struct Videos {
    std::map<int, TitleVideos> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleVideos, rewardChapter, waited, waitDay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Videos, titles)

TitleVideos& VideosIn(Call& call, const Title& title) {
    return call.State<Videos>("videos").titles[title.id];
}

Json RewardChapterVideo(Call& call) {
    const Title& title = call.RequestedTitle();
    const int number = RequestedChapter(call, title);
    const Progress progress = call.PeekProgress(title);
    Require(progress.HasFinished(number), Status::ConditionNotMet);
    TitleVideos& videos = VideosIn(call, title);
    Require(number > videos.rewardChapter, Status::AlreadyRewarded);
    videos.rewardChapter = number;
    call.GetWallet().Add(kGem, ChapterVideoGems(call));
    CountMission(call, Quest::Videos);
    return {{"user_title_info_new", PositionRecord(call, title, progress)}};
}

Json RewardWaitVideo(Call& call) {
    const auto settings = call.Settings<VideoSettings>("video");
    TitleVideos& videos = VideosIn(call, call.RequestedTitle());
    Require(call.Text("type") == "USE", Status::BadParameter);
    const Calendar days = Calendar::Universal();
    if (MoveOn(videos.waitDay, days.Day(call.now))) videos.waited = 0;
    // A clock moved back before the latest day reached brings nothing until it is there again.
    RequireReached(videos.waitDay, days.Day(call.now));
    Require(videos.waited < settings.waitVideosPerDay, Status::NoMoreVideos);
    ++videos.waited;
    call.GetWallet().ShortenWait(kStoryTicket, settings.waitVideoSeconds);
    CountMission(call, Quest::Videos);

    const int left = settings.waitVideosPerDay - videos.waited;
    return {{"remain_view", left},
            {"remain_cool_time", 0},
            {"waiting_remain_sec", call.GetWallet().SecondsToNextCharge(kStoryTicket)},
            {"today_count", videos.waited},
            {"able_start_date", left > 0 ? call.now : days.DayBegins(videos.waitDay + 1)}};
}

const Feature kVideos({
    {"video/video", RewardWaitVideo},
    {"video/video_gift_chapter_clear", RewardChapterVideo},
});

}  // namespace

int VideoRewardChapter(Call& call, const Title& title) {
    const auto& titles = call.State<Videos>("videos").titles;
    const auto found = titles.find(title.id);
    return found == titles.end() ? 0 : found->second.rewardChapter;
}

int WaitVideosPerDay(const Call& call) {
    return call.Settings<VideoSettings>("video").waitVideosPerDay;
}

int ChapterVideoGems(const Call& call) {
    return call.Settings<VideoSettings>("video").chapterGems;
}

}  // namespace quillmere::standin
