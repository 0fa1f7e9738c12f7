#include "core/prefs/security_player_prefs.h"

#include "engine/io/preferences.h"

namespace quillmere::core {

bool SecurityPlayerPrefs::CheckHashKey(std::string_view key) {
    return engine::Preferences::Current().HasKey(Cipher().StoredKey(key));
}

}  // namespace quillmere::core
