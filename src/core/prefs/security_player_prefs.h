#pragma once

#include "core/prefs/encrypted_store.h"

namespace quillmere::core {

/// The language, display toggles and saved games. Its text cipher also protects the downloaded
/// data files.
class SecurityPlayerPrefs : public EncryptedStore<StoreSalt::Security> {
public:
    /// Whether an entry exists, whatever it holds.
    static bool CheckHashKey(std::string_view key);
};

}  // namespace quillmere::core
