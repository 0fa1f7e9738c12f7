#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ports/action_characters_port.h"
#include "core/singleton.h"
#include "engine/base/math.h"

namespace quillmere::records {
struct DressItemData;
}
namespace quillmere::tables {
struct SpineCharacterTable;
}

namespace quillmere::action {

/// How a character looks on one line.
struct Data_CharacterInfo {
    bool UseSkin = false;  ///< False: nothing to wear was found.
    /// Each is empty when the line names none.
    std::string FaceAnim;
    std::string CheekAnim;
    std::string EtcAnim;
    /// At most one for each slot.
    std::vector<std::shared_ptr<records::DressItemData>> SkinInfo;
};

/// The running action title's characters.
class Data_Character final : public core::Singleton<Data_Character> {
public:
    bool InitializeFromAssetBundle();
    /// Null when there is no such row.
    std::shared_ptr<tables::SpineCharacterTable> GetCharacterData(int idx) const;
    /// The colour of a speaker's name; none without a row or a colour.
    std::optional<engine::Color> GetNameColor(int idx) const;

    /// None without a row, or when the row names no dress.
    std::optional<std::vector<std::int64_t>> GetCharacterBaseSkinTid(int idx) const;
    bool HasCharacterBaseSkin(int characterIdx, std::int64_t tid) const;
    /// The base dresses, over them the player's, and over those what the line's skin list says.
    Data_CharacterInfo GetCombineSkin(int chaIdx,
                                      std::span<const std::string> scriptSkinData = {}) const;

    /// The character of each name token, such as "@NAME101".
    std::map<std::string, int> mNameDic;

private:
    std::map<int, std::shared_ptr<tables::SpineCharacterTable>> mCharacterInfoTable;
};

/// Answers the services from `Data_Character`.
class TitleCharacters final : public core::ActionCharactersPort {
public:
    bool HasCharacterBaseSkin(int characterId, std::int64_t itemTid) const override;
    std::optional<int> FindCharacterIdx(int characterId) const override;
};

}  // namespace quillmere::action
