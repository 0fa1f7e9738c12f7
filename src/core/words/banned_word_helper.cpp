/*
 * Connects the game to the word-filter manager: it configures the manager, listens for its states
 * and then starts it, in that order. Later filter calls go to that same manager.
 */
#include "core/words/banned_word_helper.h"

#include "core/words/banned_word_manager.h"
#include "engine/base/settings.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"

namespace quillmere::core {

void BannedWordHelper::Initialize() {
    engine::World& world = engine::World::Current();
    BannedWordManager& manager = *BannedWordManager::Instance();
    // The path needs its closing slash here, since the file name is appended to it as it stands.
    manager.Initialize({.serverMode = SERVERMODE::DEV,
                        .appId = world.Get<engine::Settings>().GetString("app.package_id"),
                        .gameName = "quillmere",
                        .timeOut = 10,
                        .savePath = world.Get<engine::Folders>().Data().string() + "/",
                        .fileName = "bannedWord.txt"});

    BannedWordHelper& self = Instance();
    // Attached before the process starts, because starting already raises a state. Only UPDATED
    // sets the flag.
    manager.AttachEventHandler(self, [&self](PROCESS_STATE state) {
        if (state == PROCESS_STATE::UPDATED) self._isReady = true;
    });
    manager.StartBannedWordProcess();
}

std::string BannedWordHelper::Filter(std::string text, std::string_view replacement,
                                     std::string_view languageCode, std::string_view countryCode,
                                     Usage usage) {
    // Table entries hold their usage as text, so the enumerator is passed by name.
    return BannedWordManager::Instance()->ApplyBannedWordsFilter(
        std::move(text), replacement, languageCode, countryCode, engine::EnumName(usage));
}

}  // namespace quillmere::core
