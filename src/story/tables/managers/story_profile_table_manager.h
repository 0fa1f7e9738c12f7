#pragma once

#include <string>

#include "core/singleton.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

struct CharacterProfileTable : TableBase {
    static const RowType& Type();

    int idx = kNotSetNumber;
    std::string name = kNotSet;  ///< This and `explanation` may hold name tokens.
    std::string explanation = kNotSet;
    int nameType = kNotSetNumber;  ///< Anything but 0 lets the player rename the character.
    std::string sub_explanation = kNotSet;
    std::string tag = kNotSet;
};

/// The title's character profiles. They stay until the next title's are loaded.
class StoryProfileTableManager final : public core::Singleton<StoryProfileTableManager> {
public:
    bool InitializeFromAssetBundle();
    void ReleaseManager() { mCharacterProfileTable.clear(); }

    std::shared_ptr<CharacterProfileTable> GetProfile(int idx) const;
    const Rows<CharacterProfileTable>& Profiles() const { return mCharacterProfileTable; }

    /// Lists the rows in the log.
    void DebugList() const;

private:
    Rows<CharacterProfileTable> mCharacterProfileTable;
};

}  // namespace quillmere::tables
