/*
 * Declares match-making for single players and for groups: the records that answers are read into
 * and the requests that bring them. A single player's requests deliver MatchMakingData, group
 * requests deliver MatchMakingGroupData, and deleteRequesting and leaveGroup report only a result.
 * The smaller records are the items of the lists inside those two. Answers enter through
 * executeEngine and reach the listener given with the request.
 */
#pragma once

#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

/// Matching players, alone or in groups. A list that an answer leaves empty is absent.
namespace quillmere::quib::MatchMaking {

// One member of a group, as found in memberInfoList. The ready flag is what sets it apart from
// MatchingResultPlayerInfo, which describes a player in a finished match.
struct MatchingMemberInfo {
    std::int64_t playerId = 0;
    bool ready = false;
    int point = 0;
    std::string extraData;
    // The record helpers see the fields through this list, so one that is declared but not named
    // here is neither read nor printed.
    QUIB_RECORD(MatchingMemberInfo, playerId, ready, point, extraData);

    std::string toString() const;
};

struct MatchingResultPlayerInfo {
    std::int64_t playerId = 0;
    int point = 0;
    std::string extraData;
    QUIB_RECORD(MatchingResultPlayerInfo, playerId, point, extraData);

    std::string toString() const;
};

struct MatchingResultTeamInfo {
    // Starts below zero so that a fresh record cannot be mistaken for team 0.
    int teamIndex = -1;
    std::optional<std::vector<MatchingResultPlayerInfo>> playerInfos;
    QUIB_RECORD(MatchingResultTeamInfo, teamIndex, playerInfos);

    // Reads the fields, then turns an empty player list into an absent one.
    void Read(const JsonValue& json);
    std::string toString() const;
};

// State of one player's request together with the match found for it. The request fields describe
// what was asked, the matching fields what came of it.
struct MatchMakingData {
    std::int64_t requestPlayerId = 0;
    int requestGameIndex = 0;
    int requestMatchId = 0;
    std::string requestStatus;
    std::string requestTimeUtc;
    int requestPoint = 0;
    std::string requestExtraData;
    std::string matchingStatus;
    std::string matchingId;
    // Holds this word until an answer supplies a type, so the text is not empty in a fresh record.
    std::string matchingType = "unknown";
    // At most one of this list and the next is present after Read. Test for presence before use;
    // while no match has been found both may be absent.
    std::optional<std::vector<MatchingResultPlayerInfo>> matchingPlayerInfoList;
    std::optional<std::vector<MatchingResultTeamInfo>> matchingTeamInfoList;
    QUIB_RECORD(MatchMakingData, requestPlayerId, requestGameIndex, requestMatchId, requestStatus,
                requestTimeUtc, requestPoint, requestExtraData, matchingStatus, matchingId,
                matchingType, matchingPlayerInfoList, matchingTeamInfoList);

    /// A match is of players or of teams: where the players' key is present the teams are not read.
    void Read(const JsonValue& json);
    /// Each list is written as one text.
    JsonValue toJson() const;
    std::string toString() const;
};

// State of a group: its code, its owner and members, and the request and match made for it as a
// whole. It has no list of single matched players, only teams.
struct MatchMakingGroupData {
    std::string groupCode;
    std::int64_t ownerPlayerId = 0;
    // Absent rather than empty when the answer names no members.
    std::optional<std::vector<MatchingMemberInfo>> memberInfoList;
    int requestGameIndex = 0;
    int requestMatchId = 0;
    std::string requestStatus;
    std::string requestTimeUtc;
    std::string matchingStatus;
    std::string matchingId;
    std::string matchingType = "unknown";
    std::optional<std::vector<MatchingResultTeamInfo>> matchingTeamInfoList;
    QUIB_RECORD(MatchMakingGroupData, groupCode, ownerPlayerId, memberInfoList, requestGameIndex,
                requestMatchId, requestStatus, requestTimeUtc, matchingStatus, matchingId,
                matchingType, matchingTeamInfoList);

    // Drops each of the two lists if it is empty, independently of the other.
    void Read(const JsonValue& json);
    /// Each list is written as one text.
    JsonValue toJson() const;
    std::string toString() const;
};

using onMatchMakingData = Callback<MatchMakingData>;
using onMatchMakingGroupData = Callback<MatchMakingGroupData>;
using onMatchMakingResult = Callback<>;

// The listener receives the record of the request, whose matchingStatus and lists may change
// later; getRequestingStatus reads it again.
void requestMatchMaking(int matchId, int point, const Text& extraData,
                        const onMatchMakingData& listener);
void getRequestingStatus(int matchId, const onMatchMakingData& listener);
void deleteRequesting(int matchId, const onMatchMakingResult& listener);

void createGroup(int matchId, int point, const Text& extraData,
                 const onMatchMakingGroupData& listener);
void joinGroup(int matchId, const Text& groupCode, int point, const Text& extraData,
               const onMatchMakingGroupData& listener);
void leaveGroup(int matchId, const onMatchMakingResult& listener);
// The target is a 64-bit player id, the same type as MatchingMemberInfo::playerId.
void kickGroupUser(int matchId, std::int64_t targetPlayerId,
                   const onMatchMakingGroupData& listener);
void getGroupInfoByUser(int matchId, const onMatchMakingGroupData& listener);
void getGroupInfoByGroupCode(const Text& groupCode, const onMatchMakingGroupData& listener);
void updateGroupUser(int matchId, bool ready, int point, const Text& extraData,
                     const onMatchMakingGroupData& listener);
void requestGroupMatching(int matchId, const onMatchMakingGroupData& listener);
void deleteGroupMatching(int matchId, const onMatchMakingGroupData& listener);

void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::MatchMaking
