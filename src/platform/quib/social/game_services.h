/*
 * Declares the requests a game makes to the Apple and Google game services, one namespace for
 * each, and the records that go with them. A request takes a listener typed by what comes back: a
 * bare Callback<> is told just the result, while the others get values after it. Answers enter as
 * JSON through the executeEngine of the same namespace.
 */
#pragma once

#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

/// Achievements and leaderboards of the two phone platforms.
namespace quillmere::quib {

struct ProfileGooglePlay {
    std::string playerId;
    std::string playerName;
    // Names the fields that the shared record helpers work on. A new field has to be added here as
    // well as declared.
    QUIB_RECORD(ProfileGooglePlay, playerId, playerName);

    std::string toString() const;
};

namespace ProviderApple {

struct Achievement {
    std::string identifier;
    // Text rather than a number, the same form that reportAchievement takes.
    std::string percent;
    bool completed = false;
    QUIB_RECORD(Achievement, identifier, percent, completed);

    std::string toString() const;
};

using AchievementList = std::vector<Achievement>;

using onReportLeaderboard = Callback<>;
using onShowLeaderboard = Callback<>;
using onLoadAchievements = Callback<AchievementList>;
using onReportAchievement = Callback<>;
using onShowAchievement = Callback<>;
using onResetAchievements = Callback<>;

// The score travels as text here, whereas leaderboardsSubmitScore takes a 64-bit number.
void reportScore(const Text& score, const Text& leaderboardIdentifier,
                 const onReportLeaderboard& listener);
void showLeaderboard(const onShowLeaderboard& listener);
void loadAchievements(const onLoadAchievements& listener);
void reportAchievement(const Text& percent, bool showsCompletionBanner,
                       const Text& achievementIdentifier, const onReportAchievement& listener);
void showAchievements(const onShowAchievement& listener);
void resetAchievements(const onResetAchievements& listener);

void executeEngine(const JsonValue& answer);

}  // namespace ProviderApple

namespace ProviderGoogle {

using onAchievementsResult = Callback<>;
using onLeaderboardsResult = Callback<>;
/// After the result: the player id and the auth code.
using onGooglePlayerIdResult = Callback<std::string, std::string>;

// The default is an empty listener, so a caller with no interest in the outcome can leave it out.
void achievementsReveal(const Text& achievementId, const onAchievementsResult& listener = {});
void achievementsUnlock(const Text& achievementId, const onAchievementsResult& listener = {});
void achievementsIncrement(const Text& incrementalAchievementId, int value,
                           const onAchievementsResult& listener = {});
void showAchievements(const onAchievementsResult& listener);
void leaderboardsSubmitScore(const Text& leaderboardId, std::int64_t score,
                             const onLeaderboardsResult& listener = {});
void showLeaderboards(const onLeaderboardsResult& listener);
void getGooglePlayerId(const onGooglePlayerIdResult& listener);
/// Empty when the text is not Base64.
std::string getBase64decode(std::string_view content);

// Takes the answers of this namespace alone; ProviderApple has its own entry point.
void executeEngine(const JsonValue& answer);

}  // namespace ProviderGoogle
}  // namespace quillmere::quib
