/*
 * Maps the keys that a story uses to sound assets and plays them. A table must be loaded for the
 * current title first; until then no key is found and playing does nothing. Playing goes from key
 * to asset name to clip, and then through the shared audio player under the caller's tag.
 */
#include "story/tables/managers/story_sound_table_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/format.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

QM_ROW(SoundTable, QM_CELL(Key), QM_CELL(keyDesc), QM_CELL(SoundName));

bool StorySoundTableManager::InitializeFromAssetBundle() {
    ReleaseManager();
    const int title = session::CacheDataManager::Instance().seqTitle;
    const auto text =
        XmlParser::FindText(DevInfo::StorySoundTableXmlFileName + std::to_string(title));
    if (!text || text->empty()) return false;
    mStorySoundTableList = XmlParser::ReadFromText<SoundTable>(*text);
    return true;
}

std::string StorySoundTableManager::GetSoundClip(std::string_view key) const {
    const auto row = FindRow(mStorySoundTableList, &SoundTable::Key, key);
    return row ? row->SoundName : "";
}

void StorySoundTableManager::PlayStorySound(core::CAudioPlayer::Category category,
                                            const std::string& tag, std::string_view key) const {
    using Category = core::CAudioPlayer::Category;
    const std::string name = GetSoundClip(key);
    // An unknown key is silently ignored, while a listed sound whose clip cannot be fetched is
    // logged.
    if (name.empty()) return;
    const auto clip = session::AssetManager::Instance().getObject<engine::AudioClip>(name);
    if (!clip) {
        engine::LogWarning("The story sound " + name + " is missing");
        return;
    }

    core::CAudioPlayer& player = core::CAudioPlayer::Instance();
    // The clip has to be set first, because the play calls below pass only the tag.
    player.SetClip(category, tag, clip);
    switch (category) {
        case Category::Bgm: return player.PlayBgm(tag);
        case Category::Sfx: return player.PlaySfx(tag);
        case Category::Voice: return player.PlayVoice(tag);
    }
}

void StorySoundTableManager::DebugList() const {
    engine::LogInfo(engine::Format("Story sounds: {0}", mStorySoundTableList.size()));
    for (const auto& row : mStorySoundTableList) {
        engine::LogInfo(engine::Format("{0}: {1} ({2})", row->Key, row->SoundName, row->keyDesc));
    }
}

}  // namespace quillmere::tables
