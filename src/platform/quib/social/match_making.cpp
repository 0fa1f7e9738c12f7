/*
 * Sends match-making requests over the bridge and turns their JSON answers into records. A request
 * function names a method, tells Reply which key of the answer holds the data, adds its arguments
 * through With and ends with Send. The answer comes in later through executeEngine, which hands it
 * to Dispatch. The Read methods tidy the lists once the generic field reading is done, and the
 * toJson methods put text under the list keys.
 */
#include "platform/quib/social/match_making.h"

#include "platform/quib/bridge/request.h"

namespace quillmere::quib::MatchMaking {
namespace {

// An object, not a function: calling it with a method name starts a Request for this service.
constexpr Service Call{"MatchMaking"};

// clang-format off
constexpr std::string_view kAnswered[] = {
    "requestMatchMaking", "getRequestingStatus", "deleteRequesting", "createGroup", "joinGroup",
    "leaveGroup", "kickGroupUser", "getGroupInfoByUser", "getGroupInfoByGroupCode",
    "updateGroupUser", "requestGroupMatching", "deleteGroupMatching"};
// clang-format on

Request CallForGroup(std::string_view method, const onMatchMakingGroupData& listener) {
    // Group requests that bring back a record share this key. The two calls that answer with a
    // bare result, and the ones for a single player, go through Call directly.
    return Call(method, Reply(listener, "matchMakingGroupData"));
}

template <class T>
void DropIfEmpty(std::optional<std::vector<T>>& list) {
    // From here on a list that is present has at least one element, so readers need to test only
    // for presence.
    if (list && list->empty()) list.reset();
}

template <class T>
void PutAsText(JsonValue& json, std::string_view key, const std::optional<std::vector<T>>& list) {
    // Has to run on the result of WriteFields, since the text goes under the key of the list
    // itself. An absent list is passed over.
    if (list) Put(json, key, ToText(*list));
}

template <Record T>
std::string ItemText(const T& item) {
    // Carries no type name, just a leading space and a closing line break that keep neighbouring
    // items apart.
    return " { " + FieldsText(item) + " }\n";
}

}  // namespace

std::string MatchingMemberInfo::toString() const {
    return ItemText(*this);
}
std::string MatchingResultPlayerInfo::toString() const {
    return ItemText(*this);
}
std::string MatchingResultTeamInfo::toString() const {
    return ItemText(*this);
}
std::string MatchMakingData::toString() const {
    return RecordText(*this);
}

void MatchingResultTeamInfo::Read(const JsonValue& json) {
    // The fields are filled first; whether the list is empty can be judged only afterwards.
    ReadFields(json, *this);
    DropIfEmpty(playerInfos);
}

void MatchMakingData::Read(const JsonValue& json) {
    ReadFields(json, *this);
    // The key alone decides, even if its list is empty. With no players and two teams in the
    // answer, the teams are reset here and the empty player list is dropped next, so both end up
    // absent.
    if (json.Has("matchingPlayerInfoList")) matchingTeamInfoList.reset();
    DropIfEmpty(matchingPlayerInfoList);
    DropIfEmpty(matchingTeamInfoList);
}

JsonValue MatchMakingData::toJson() const {
    JsonValue json = WriteFields(*this);
    PutAsText(json, "matchingPlayerInfoList", matchingPlayerInfoList);
    PutAsText(json, "matchingTeamInfoList", matchingTeamInfoList);
    return json;
}

void MatchMakingGroupData::Read(const JsonValue& json) {
    ReadFields(json, *this);
    // The two lists are judged separately: members and teams may be present together, unlike the
    // two lists of MatchMakingData.
    DropIfEmpty(memberInfoList);
    DropIfEmpty(matchingTeamInfoList);
}

JsonValue MatchMakingGroupData::toJson() const {
    JsonValue json = WriteFields(*this);
    PutAsText(json, "memberInfoList", memberInfoList);
    PutAsText(json, "matchingTeamInfoList", matchingTeamInfoList);
    return json;
}

std::string MatchMakingGroupData::toString() const {
    // Unlike in the JSON form, both lists come last.
    std::string scalars;
    // Gathers the fields whose key ends in "List", so a field's name decides where it is printed.
    std::string lists;
    VisitFields([&](std::string_view key, const auto& field) {
        (key.ends_with("List") ? lists : scalars)
            .append(", ")
            .append(key)
            .append(" = " + ToText(field));
    });
    // Every entry starts with ", ". Cutting two characters removes it from the first scalar, while
    // the lists keep theirs and so join on: ", a = 1, b = 2" and ", cList = x" become "a = 1, b =
    // 2, cList = x". At least one field must not end in "List", or substr would throw.
    return "MatchMakingGroupData { " + scalars.substr(2) + lists + " }\n";
}

void requestMatchMaking(int matchId, int point, const Text& extraData,
                        const onMatchMakingData& listener) {
    Call("requestMatchMaking", Reply(listener, "matchMakingData"))
        .With("matchId", matchId)
        .With("point", point)
        .With("extraData", extraData)
        .Send();
}

void getRequestingStatus(int matchId, const onMatchMakingData& listener) {
    Call("getRequestingStatus", Reply(listener, "matchMakingData")).With("matchId", matchId).Send();
}

void deleteRequesting(int matchId, const onMatchMakingResult& listener) {
    // Answers with the result alone; getRequestingStatus is the call that brings a record.
    Call("deleteRequesting", Reply(listener)).With("matchId", matchId).Send();
}

void createGroup(int matchId, int point, const Text& extraData,
                 const onMatchMakingGroupData& listener) {
    // No group code is sent. It comes back in the groupCode of the record, and joinGroup and
    // getGroupInfoByGroupCode take it from there.
    CallForGroup("createGroup", listener)
        .With("matchId", matchId)
        .With("point", point)
        .With("extraData", extraData)
        .Send();
}

void joinGroup(int matchId, const Text& groupCode, int point, const Text& extraData,
               const onMatchMakingGroupData& listener) {
    CallForGroup("joinGroup", listener)
        .With("matchId", matchId)
        .With("groupCode", groupCode)
        .With("point", point)
        .With("extraData", extraData)
        .Send();
}

void leaveGroup(int matchId, const onMatchMakingResult& listener) {
    Call("leaveGroup", Reply(listener)).With("matchId", matchId).Send();
}

void kickGroupUser(int matchId, std::int64_t targetPlayerId,
                   const onMatchMakingGroupData& listener) {
    CallForGroup("kickGroupUser", listener)
        .With("matchId", matchId)
        .With("targetPlayerId", targetPlayerId)
        .Send();
}

void getGroupInfoByUser(int matchId, const onMatchMakingGroupData& listener) {
    CallForGroup("getGroupInfoByUser", listener).With("matchId", matchId).Send();
}

void getGroupInfoByGroupCode(const Text& groupCode, const onMatchMakingGroupData& listener) {
    // The code alone identifies the group, so no match id is sent.
    CallForGroup("getGroupInfoByGroupCode", listener).With("groupCode", groupCode).Send();
}

void updateGroupUser(int matchId, bool ready, int point, const Text& extraData,
                     const onMatchMakingGroupData& listener) {
    // All of ready, point and extraData go out on each call, so a caller who changes one passes
    // the current values of the others too.
    CallForGroup("updateGroupUser", listener)
        .With("matchId", matchId)
        .With("ready", ready)
        .With("point", point)
        .With("extraData", extraData)
        .Send();
}

void requestGroupMatching(int matchId, const onMatchMakingGroupData& listener) {
    CallForGroup("requestGroupMatching", listener).With("matchId", matchId).Send();
}

void deleteGroupMatching(int matchId, const onMatchMakingGroupData& listener) {
    // Unlike deleteRequesting, this brings back the group record.
    CallForGroup("deleteGroupMatching", listener).With("matchId", matchId).Send();
}

void executeEngine(const JsonValue& answer) {
    // kAnswered has to stay in step with the method names used above: a new request needs its name
    // in that list as well as in its Call.
    Dispatch(answer, kAnswered);
}

}  // namespace quillmere::quib::MatchMaking
