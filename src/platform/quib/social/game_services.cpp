#include "platform/quib/social/game_services.h"

#include "engine/base/encoding.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib {

std::string ProfileGooglePlay::toString() const {
    return "ProfileGoogle {" + FieldsText(*this) + " }\n";
}

namespace ProviderApple {
namespace {

constexpr Service Call{"ProviderApple"};
constexpr std::string_view kAnswered[] = {"reportScore",      "showLeaderboard",
                                          "loadAchievements", "reportAchievement",
                                          "showAchievements", "resetAchievements"};

}  // namespace

std::string Achievement::toString() const {
    return RecordText(*this);
}

void reportScore(const Text& score, const Text& leaderboardIdentifier,
                 const onReportLeaderboard& listener) {
    Call("reportScore", Reply(listener))
        .With("score", score)
        .With("leaderboardIdentifier", leaderboardIdentifier)
        .Send();
}

void showLeaderboard(const onShowLeaderboard& listener) {
    Call("showLeaderboard", Reply(listener)).Send();
}

void loadAchievements(const onLoadAchievements& listener) {
    Call("loadAchievements", Reply(listener, "achievementList")).Send();
}

void reportAchievement(const Text& percent, bool showsCompletionBanner,
                       const Text& achievementIdentifier, const onReportAchievement& listener) {
    Call("reportAchievement", Reply(listener))
        .With("percent", percent)
        .With("showsCompletionBanner", showsCompletionBanner)
        .With("achievementIdentifier", achievementIdentifier)
        .Send();
}

void showAchievements(const onShowAchievement& listener) {
    Call("showAchievements", Reply(listener)).Send();
}

void resetAchievements(const onResetAchievements& listener) {
    Call("resetAchievements", Reply(listener)).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace ProviderApple

namespace ProviderGoogle {
namespace {

constexpr Service Call{"ProviderGoogle"};

// clang-format off
constexpr std::string_view kAnswered[] = {
    "achievementsReveal", "achievementsUnlock", "achievementsIncrement", "showAchievements",
    "leaderboardsSubmitScore", "showLeaderboards", "getGooglePlayerId"};
// clang-format on

/// This one answer has its result at the top level, not under "resultAPI".
AnswerHandler ReplyPlayerId(const onGooglePlayerIdResult& listener) {
    if (!listener) return {};
    return [listener](const JsonValue& answer) {
        listener(ResultAPI(answer),
                 getBase64decode(FromJson<std::string>(answer["googlePlayerId"])),
                 getBase64decode(FromJson<std::string>(answer["authCode"])));
    };
}

}  // namespace

std::string getBase64decode(std::string_view content) {
    return engine::FromBase64(content).value_or("");
}

void achievementsReveal(const Text& achievementId, const onAchievementsResult& listener) {
    Call("achievementsReveal", Reply(listener)).With("achievementId", achievementId).Send();
}

void achievementsUnlock(const Text& achievementId, const onAchievementsResult& listener) {
    Call("achievementsUnlock", Reply(listener)).With("achievementId", achievementId).Send();
}

void achievementsIncrement(const Text& incrementalAchievementId, int value,
                           const onAchievementsResult& listener) {
    Call("achievementsIncrement", Reply(listener))
        .With("incrementalAchievementId", incrementalAchievementId)
        .With("value", value)
        .Send();
}

void showAchievements(const onAchievementsResult& listener) {
    Call("showAchievements", Reply(listener)).Send();
}

void leaderboardsSubmitScore(const Text& leaderboardId, std::int64_t score,
                             const onLeaderboardsResult& listener) {
    Call("leaderboardsSubmitScore", Reply(listener))
        .With("leaderboardId", leaderboardId)
        .With("score", score)
        .Send();
}

void showLeaderboards(const onLeaderboardsResult& listener) {
    Call("showLeaderboards", Reply(listener)).Send();
}

void getGooglePlayerId(const onGooglePlayerIdResult& listener) {
    Call("getGooglePlayerId", ReplyPlayerId(listener)).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace ProviderGoogle
}  // namespace quillmere::quib
