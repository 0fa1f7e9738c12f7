#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/ref.h"

struct sqlite3;

namespace quillmere::engine {

/// A key-value store of texts in one SQLite file. Each Save is one transaction, so a kill at any
/// moment leaves the old values or the new. A damaged file, found on opening or on writing, is set
/// aside and made again from what is known. One that cannot be written for want of room or rights
/// is only read, and kept: the store works in memory and saves once it can.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what has changed. A failure is logged once, and the changes go with the next Save.
    void Save();

    enum class CannotSave { NoRoom, Damaged };
    /// Told once when the store finds that it cannot save, either for want of room or because the
    /// file was damaged and had to be made again, and again only after a save has succeeded
    /// since. Told at once if that has already happened.
    void SetOnCannotSave(std::function<void(CannotSave)> tell);

    /// Whether the file was found damaged when the store opened, and made again.
    bool WasSetAside() const { return mWasSetAside; }

protected:
    /// Whether anything has changed since the last Save, successful or not.
    bool HasFreshChanges() const { return mHasFreshChanges; }

private:
    void Open();
    void Connect();
    void ReadOnly();
    void Reconnect();
    void Recreate(const std::string& damage);
    void CannotSaveFor(const std::string& reason);
    void Tell(CannotSave why);
    void SetAside();
    void MarkChanged(std::string_view key);
    void WriteChanges();

    std::filesystem::path mFile;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mDatabase;
    std::map<std::string, std::string, std::less<>> mValues;
    std::set<std::string> mChanged;
    bool mHasFreshChanges = false;
    bool mSaidCannotSave = false;
    bool mWasSetAside = false;
    std::optional<CannotSave> mUntold;
    std::function<void(CannotSave)> mOnCannotSave;
};

/// The World's store. It also saves itself after every frame that changed it, and on a pause.
class Preferences final : public PreferenceStore, public Tracked {
public:
    Preferences();
    static Preferences& Current();
    /// Its file, in the root of the World's folders.
    static std::filesystem::path File();
};

}  // namespace quillmere::engine
