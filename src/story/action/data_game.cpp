/*
 * Converts the record of a running chapter to JSON text and back, and edits the parts of it that
 * need more than an assignment. ToJson and FromJson walk the same field list in ForEachField and
 * leave the form of a value to the Write and Read overloads, chosen by type. Maps take a detour:
 * they become a JSON text stored as a string inside the outer JSON. The character entries kept in
 * BoxInCharacter are strings too, and expression changes are worked into them by text replacement.
 */
#include "story/action/data_game.h"

#include <array>

#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "story/action/game_utility.h"

namespace quillmere::action {
namespace {

using engine::Json;

/// Calls `visit` with the key and the value of every stored field, in the stored order.
void ForEachField(auto& data, auto visit) {
    // One list serves both directions, so a member missing here is neither saved nor loaded. The
    // strings are the stored spelling and may differ from the member, as "BoxInCharacterInfo" does
    // for BoxInCharacter. After a key is changed, records stored under the old one load with that
    // member at its initial value.
    visit("mNode", data.mNode);
    visit("mRecentNode", data.mRecentNode);
    visit("Bgm", data.Bgm);
    visit("IsEnd", data.IsEnd);
    visit("CurrentIdx", data.CurrentIdx);
    visit("CameraType", data.CameraType);
    visit("SpacePosition", data.SpacePosition);
    visit("CharacterPosition", data.CharacterPosition);
    visit("CharacterCameraInfo", data.CharacterCameraInfo);
    visit("BackgroundIdx", data.BackgroundIdx);
    visit("BackgroundCameraType", data.BackgroundCameraType);
    visit("BoxInCharacterInfo", data.BoxInCharacter);
    visit("IllustInfo", data.IllustInfo);
    visit("MinicutInfo", data.MinicutInfo);
    visit("DialogTextBoxInfo", data.DialogTextBoxInfo);
    visit("PhoneProfilesInfo", data.PhoneProfiles);
    visit("ProfileInfo", data.ProfileInfo);
    visit("ExpandImageInfo", data.ExpandImageInfo);
    visit("MessengerInfo", data.MessengerInfo);
}

// The fallback for types that the JSON library converts by itself. Points, profiles and maps have
// closer matching overloads below, which overload resolution prefers.
Json Write(const auto& value) {
    return value;
}

void Read(const Json& json, auto& value) {
    json.get_to(value);
}

// A missing key leaves the value as it was: reading {"x": 2} into a point at (0, 0, 0) gives (2,
// 0, 0). A key that is present with the wrong type still throws.
void ReadMember(const Json& object, const char* key, auto& value) {
    if (object.contains(key)) Read(object.at(key), value);
}

Json Write(const engine::Vec3& point) {
    return {{"x", point.x}, {"y", point.y}, {"z", point.z}};
}

void Read(const Json& json, engine::Vec3& point) {
    ReadMember(json, "x", point.x);
    ReadMember(json, "y", point.y);
    ReadMember(json, "z", point.z);
}

Json Write(const Data_PhoneProfile& profile) {
    return {{"idx", profile.idx},
            {"desc", profile.desc},
            {"profileFileName", profile.profileFileName},
            {"profileBgFileName", profile.profileBgFileName}};
}

void Read(const Json& json, Data_PhoneProfile& profile) {
    ReadMember(json, "idx", profile.idx);
    ReadMember(json, "desc", profile.desc);
    ReadMember(json, "profileFileName", profile.profileFileName);
    ReadMember(json, "profileBgFileName", profile.profileBgFileName);
}

/// A map is stored as a text that is JSON itself: two lists, "keys" and "values".
namespace Serialization {

// The map {3: "a", 5: "b"} becomes {"keys":[3,5],"values":["a","b"]}. The lists are matched by
// position alone, so Keys() has to follow the same order as the iteration.
template <class Value>
std::string ToText(const engine::OrderedMap<int, Value>& map) {
    // Made an array from the start, so that an empty map writes [] and not null.
    Json values = Json::array();
    for (const auto& [key, value] : map) values.push_back(Write(value));
    return engine::DumpJson({{"keys", map.Keys()}, {"values", values}});
}

// Adds to the map without clearing it first; an empty text leaves it as it is. A text without
// either list throws.
template <class Value>
void FromText(const std::string& text, engine::OrderedMap<int, Value>& map) {
    if (text.empty()) return;
    const Json lists = engine::ParseJson(text);
    const Json& keys = lists.at("keys");
    const Json& values = lists.at("values");
    // Stops at the shorter list: keys [1, 2, 3] with two values fill 1 and 2, and 3 is dropped.
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        // The subscript creates the entry with its defaults and Read fills it in place, so a
        // profile that lacks a key keeps the default for it. A repeated key reads into the same
        // entry again.
        Read(values.at(i), map[keys.at(i).get<int>()]);
    }
}

}  // namespace Serialization

template <class Value>
Json Write(const engine::OrderedMap<int, Value>& map) {
    return Serialization::ToText(map);
}

template <class Value>
void Read(const Json& json, engine::OrderedMap<int, Value>& map) {
    Serialization::FromText(json.get<std::string>(), map);
}

/// A character's entry with `animation` in place of its face, cheek or etc animation.
std::string WithAnimation(const std::string& entry, const std::string& kind,
                          const std::string& animation) {
    // An animation of this kind is swapped where it stands: in an entry holding "face_1", the kind
    // "face" with "face_12" puts "face_12" in its place and leaves the rest of the entry alone.
    if (engine::Contains(entry, kind)) {
        return engine::Regex(kind + "_[0-9]{1,2}").Replace(entry, [&](const engine::RegexMatch&) {
            return animation;
        });
    }
    // The entry has no animation of this kind yet, so it is added to the second field, whose parts
    // are joined by "[%]": "idle" with "face_2" becomes "idle[%]face_2", and an empty field
    // becomes "face_2". An empty animation, or an entry without a second field, changes nothing.
    auto fields = GameUtility::Split(entry, SplitType::Comma);
    if (animation.empty() || fields.size() < 2) return entry;
    fields[1] += fields[1].empty() ? animation : "[%]" + animation;
    return engine::Join("[,]", fields);
}

}  // namespace

// Starts from a default record and overwrites what the text provides; keys outside the field list
// are ignored. Malformed JSON and values of the wrong type throw as well, which
// Data_GameStorage::LoadData turns into an empty result.
Data_Game Data_Game::FromJson(std::string_view text) {
    const Json json = engine::ParseJson(text);
    if (!json.is_object()) throw engine::FormatError("A saved game is a JSON object.");
    Data_Game data;
    ForEachField(data, [&](const char* key, auto& value) {
        if (json.contains(key)) Read(json.at(key), value);
    });
    return data;
}

std::string Data_Game::ToJson() const {
    Json json;
    ForEachField(*this, [&](const char* key, const auto& value) { json[key] = Write(value); });
    return engine::DumpJson(json);
}

void Data_Game::SetNode(std::string node) {
    GameUtility::DebugMsg("Data_Game.Node : " + mNode + " => " + node, LogType::System,
                          LogColorType::cyan);
    // A line of the old node would be some unrelated line of the new one.
    if (node != mNode) CurrentIdx = 0;
    // exchange hands back the old node while storing the new one. Setting the same node again
    // keeps CurrentIdx but makes mRecentNode equal to mNode.
    mRecentNode = std::exchange(mNode, std::move(node));
}

// The result is a copy; to change the stored profile, pass the altered one to EditPhoneProfile.
std::optional<Data_PhoneProfile> Data_Game::GetPhoneProfile(int idx) const {
    const Data_PhoneProfile* profile = PhoneProfiles.Find(idx);
    return profile ? std::optional(*profile) : std::nullopt;
}

void Data_Game::EditPhoneProfile(int idx, std::optional<Data_PhoneProfile> profile) {
    if (profile) {
        PhoneProfiles.insert_or_assign(idx, std::move(*profile));
    } else {
        PhoneProfiles.erase(idx);
    }
}

// A character who is already recorded gets the new entry in place of the old one, along with any
// expression folded into that.
void Data_Game::AddCharacter(int idx, std::string param) {
    GameUtility::DebugMsg("캐릭터 스킨데이터 임시 저장 : " + param);
    BoxInCharacter.insert_or_assign(idx, std::move(param));
}

// Field 0 is the character and the fields after it match kKinds by position. With three fields,
// such as 4, face_2 and cheek_1, the loop handles face and cheek and stops, so the etc animation
// stays as stored. A character without an entry is skipped.
void Data_Game::EditFaceInfoToSA3(std::string_view sa_3_Param) {
    static constexpr std::array kKinds{"face", "cheek", "etc"};

    GameUtility::DebugMsg("캐릭터 표정 파라메터 : " + std::string(sa_3_Param));
    const auto fields = GameUtility::Split(sa_3_Param, SplitType::Comma);
    std::string* const stored = BoxInCharacter.Find(engine::ParseInt(fields.at(0)));
    if (!stored) return;

    // The changes are made on a copy, so that the message below can show the entry before and
    // after, and an exception on the way leaves the stored one intact.
    std::string entry = *stored;
    for (std::size_t kind = 0; kind < kKinds.size() && kind + 1 < fields.size(); ++kind) {
        entry = WithAnimation(entry, kKinds[kind], fields[kind + 1]);
    }
    GameUtility::DebugMsg("캐릭터 표정 데이터 치환 " + *stored + " => " + entry);
    *stored = std::move(entry);
}

}  // namespace quillmere::action
