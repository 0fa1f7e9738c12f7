#pragma once

#include <string>

#include "core/audio/caudio_player.h"
#include "core/singleton.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

struct SoundTable {
    static const RowType& Type();

    std::string Key;
    std::string keyDesc;
    std::string SoundName;
};

/// The clips that a title gives to the sound keys of the story screens.
class StorySoundTableManager final : public core::Singleton<StorySoundTableManager> {
public:
    /// False when the title has no sound table, which is no error.
    bool InitializeFromAssetBundle();
    void ReleaseManager() { mStorySoundTableList.clear(); }

    /// Empty for an unknown key.
    std::string GetSoundClip(std::string_view key) const;
    /// Music loops. An unknown key plays nothing.
    void PlayStorySound(core::CAudioPlayer::Category category, const std::string& tag,
                        std::string_view key) const;

    /// Lists the rows in the log.
    void DebugList() const;

private:
    Rows<SoundTable> mStorySoundTableList;
};

}  // namespace quillmere::tables
