#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"

namespace quillmere::session {

/// Small saved things, kept in `Prefs`: the sound switches, the popups hidden for today, picture
/// versions, and what has been downloaded for each title.
class DataManager {
public:
    /// Stored as "key=value,key=value", so neither may hold "," or "=".
    using TextMap = engine::OrderedMap<std::string, std::string>;

    static constexpr char DATA_KEY_IMAGE_VERSION[] = "DATA_KEY_IMAGE_VERSION";
    static constexpr char DATA_KEY_RES_DELETE[] = "DATA_KEY_RES_DELETE_{0}";
    static constexpr char DATA_KEY_RES_DELETE_SIZE[] = "DATA_KEY_RES_DELETE_SIZE";

    /// Reads the sound switches from the store again.
    static void Init();
    /// Music, effects and voice; above 0 is on.
    static const std::array<float, 3>& mSetting();
    static void SetSetting(int index, float value);

    /// Whether the popup may still show today.
    static bool TodayPopCheck(const std::string& popupName);
    /// Hides the popup for today, whatever `check` is.
    static void TodayPopSave(const std::string& popupName, bool check);

    static void SetImageVersion(const std::string& fileName, const std::string& version);
    static bool CheckImageVersion(const std::string& fileName, const std::string& version);

    /// The names of the bundles downloaded for a title.
    static std::vector<std::string> GetResDeleteData(int seqTitle);
    /// An empty list is not stored.
    static void SetResDeleteData(int seqTitle, const std::vector<std::string>& bundleNames);
    /// Title number to bytes, as stored.
    static TextMap GetResDeleteDataSize();
    static std::int64_t GetResDeleteDataSize(const std::string& seqTitle);
    static void SetResDeleteDataSize(int seqTitle, std::int64_t bytes);
    /// Forgets a title's downloads; `ResDeleteRemoveSave` then stores the sizes.
    static void ResDeleteRemove(int seqTitle);
    static void ResDeleteRemoveSave();
    /// Empties the list of a title above 0 and, if asked, the sizes of all titles.
    static void ResDeleteRemoveAll(int seqTitle, bool sizesToo);
    /// True, with all sizes forgotten, when the application's files have been cleared.
    static bool CachingDelete();

    static TextMap GetDictionaryLoad(std::string_view key);
    static void SetDictionarySave(std::string_view key, const TextMap& map);
    static std::string SetListString(const std::vector<std::string>& items);
    static std::vector<std::string> GetListString(std::string_view text);
    /// Also stores the text when a key is given.
    static std::string SetListInt(const std::vector<int>& items, std::string_view key = {});
    static std::vector<int> GetListInt(std::string_view text);

    template <class T>
    static T GetEnumFromString(std::string_view text, T defaultValue, bool ignoreCase = false) {
        return engine::ParseEnum<T>(text, ignoreCase).value_or(defaultValue);
    }
};

}  // namespace quillmere::session
