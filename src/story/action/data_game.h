#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "story/action/action_enums.h"

namespace quillmere::action {

/// A contact of the messenger.
struct Data_PhoneProfile {
    bool operator==(const Data_PhoneProfile&) const = default;

    int idx = 0;
    std::string desc;
    std::string profileFileName;
    std::string profileBgFileName;
};

/// What the running chapter shows. Every action records its share here, so that the chapter can be
/// reopened at the same line.
struct Data_Game {
    static constexpr char kNoMusic[] = "-1";

    /// Throws when the text is not a stored record. A key that it lacks keeps its initial value.
    static Data_Game FromJson(std::string_view text);
    std::string ToJson() const;

    const std::string& Node() const { return mNode; }
    /// The old node becomes `mRecentNode`.
    void SetNode(std::string node);

    std::optional<Data_PhoneProfile> GetPhoneProfile(int idx) const;
    /// None removes the profile.
    void EditPhoneProfile(int idx, std::optional<Data_PhoneProfile> profile);

    void AddCharacter(int idx, std::string param);
    void RemoveCharacter(int idx) { BoxInCharacter.erase(idx); }
    /// Folds an expression change (character, face, cheek, etc) into that character's entry.
    void EditFaceInfoToSA3(std::string_view sa_3_Param);

    bool operator==(const Data_Game&) const = default;

    std::string mNode;
    std::string mRecentNode;
    std::string Bgm = kNoMusic;
    bool IsEnd = false;  ///< The chapter was finished before, so it may be skipped.
    int CurrentIdx = 0;
    action::CameraType CameraType = action::CameraType::None;
    Position SpacePosition = Position::Center;
    engine::Vec3 CharacterPosition{0, 0, 0};
    std::string CharacterCameraInfo;
    int BackgroundIdx = -1;
    int BackgroundCameraType = 0;  ///< A `CameraEffectType`.
    /// The "SA_1" entry of each character on stage.
    engine::OrderedMap<int, std::string> BoxInCharacter;
    std::string IllustInfo;
    std::string MinicutInfo;
    std::string DialogTextBoxInfo;
    engine::OrderedMap<int, Data_PhoneProfile> PhoneProfiles;
    std::string ProfileInfo;
    /// The "SA_13" of the large picture on screen; empty without one.
    std::string ExpandImageInfo;
    /// The messenger's thread as JSON, so that a chapter reopened shows the chat as it was left;
    /// empty without one.
    std::string MessengerInfo;
};

}  // namespace quillmere::action
