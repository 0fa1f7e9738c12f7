#include "session/delivery/data_manager.h"

#include <optional>

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::session {
namespace {

using core::Prefs;
using TextMap = DataManager::TextMap;

engine::WorldLocal<std::optional<std::array<float, 3>>> sSetting;
engine::WorldLocal<std::optional<TextMap>> sImageVersion;
engine::WorldLocal<TextMap> sResDeleteDataSize;

std::string SettingKey(int index) {
    return engine::Format("DATA_KEY_SETTING_{0}", index);
}

std::string BundleListKey(int seqTitle) {
    return engine::Format(DataManager::DATA_KEY_RES_DELETE, seqTitle);
}

std::array<float, 3>& Settings() {
    if (!*sSetting) DataManager::Init();
    return **sSetting;
}

TextMap& ImageVersions() {
    if (!*sImageVersion) {
        *sImageVersion = DataManager::GetDictionaryLoad(DataManager::DATA_KEY_IMAGE_VERSION);
    }
    return **sImageVersion;
}

TextMap& Sizes() {
    if (sResDeleteDataSize->empty()) *sResDeleteDataSize = DataManager::GetResDeleteDataSize();
    return *sResDeleteDataSize;
}

}  // namespace

void DataManager::Init() {
    std::array<float, 3> switches{};
    for (int i = 0; i < std::ssize(switches); ++i) switches[i] = Prefs::GetFloat(SettingKey(i), 1);
    *sSetting = switches;
}

const std::array<float, 3>& DataManager::mSetting() {
    return Settings();
}

void DataManager::SetSetting(int index, float value) {
    Settings().at(index) = value;
    Prefs::SetFloat(SettingKey(index), value);
}

bool DataManager::TodayPopCheck(const std::string& popupName) {
    return !GetDictionaryLoad(Prefs::TODAY_POPUP).contains(popupName);
}

void DataManager::TodayPopSave(const std::string& popupName, bool check) {
    TextMap hidden = GetDictionaryLoad(Prefs::TODAY_POPUP);
    if (hidden.try_emplace(popupName, check ? "True" : "False").second) {
        SetDictionarySave(Prefs::TODAY_POPUP, hidden);
    }
}

void DataManager::SetImageVersion(const std::string& fileName, const std::string& version) {
    ImageVersions()[fileName] = version;
    SetDictionarySave(DATA_KEY_IMAGE_VERSION, ImageVersions());
}

bool DataManager::CheckImageVersion(const std::string& fileName, const std::string& version) {
    const std::string* stored = ImageVersions().Find(fileName);
    return stored && *stored == version;
}

std::vector<std::string> DataManager::GetResDeleteData(int seqTitle) {
    return GetListString(Prefs::GetString(BundleListKey(seqTitle)));
}

void DataManager::SetResDeleteData(int seqTitle, const std::vector<std::string>& bundleNames) {
    if (!bundleNames.empty()) Prefs::SetString(BundleListKey(seqTitle), SetListString(bundleNames));
}

TextMap DataManager::GetResDeleteDataSize() {
    return GetDictionaryLoad(DATA_KEY_RES_DELETE_SIZE);
}

std::int64_t DataManager::GetResDeleteDataSize(const std::string& seqTitle) {
    return engine::TryParseLong(Sizes().ValueOr(seqTitle)).value_or(0);
}

void DataManager::SetResDeleteDataSize(int seqTitle, std::int64_t bytes) {
    Sizes()[std::to_string(seqTitle)] = std::to_string(bytes);
    ResDeleteRemoveSave();
}

void DataManager::ResDeleteRemove(int seqTitle) {
    Prefs::SetString(BundleListKey(seqTitle), "");
    Sizes().erase(std::to_string(seqTitle));
}

void DataManager::ResDeleteRemoveSave() {
    // Not through Sizes(), which would bring the stored entries back after the last was removed.
    SetDictionarySave(DATA_KEY_RES_DELETE_SIZE, *sResDeleteDataSize);
}

void DataManager::ResDeleteRemoveAll(int seqTitle, bool sizesToo) {
    if (seqTitle > 0) Prefs::SetString(BundleListKey(seqTitle), "");
    if (sizesToo) {
        sResDeleteDataSize->clear();
        ResDeleteRemoveSave();
    }
}

bool DataManager::CachingDelete() {
    if (engine::FolderExists(AssetManager::cacheDirectory())) return false;
    ResDeleteRemoveAll(-1, true);
    return true;
}

TextMap DataManager::GetDictionaryLoad(std::string_view key) {
    const std::string text = Prefs::GetString(key);
    Debug::Log("데이터 : " + text);
    TextMap map;
    for (const std::string& entry : engine::Split(text, ',')) {
        const std::vector<std::string> sides = engine::Split(entry, '=');
        if (sides.size() > 1) map.try_emplace(sides[0], sides[1]);
    }
    return map;
}

void DataManager::SetDictionarySave(std::string_view key, const TextMap& map) {
    std::vector<std::string> entries;
    for (const auto& [name, value] : map) entries.push_back(name + "=" + value);
    Prefs::SetString(key, SetListString(entries));
}

std::string DataManager::SetListString(const std::vector<std::string>& items) {
    return engine::Join(",", items);
}

std::vector<std::string> DataManager::GetListString(std::string_view text) {
    if (text.empty()) return {};
    return engine::Split(text, ',');
}

std::string DataManager::SetListInt(const std::vector<int>& items, std::string_view key) {
    const std::string text = engine::Join(",", items);
    if (!key.empty()) Prefs::SetString(key, text);
    return text;
}

std::vector<int> DataManager::GetListInt(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& item : GetListString(text)) numbers.push_back(engine::ParseInt(item));
    return numbers;
}

}  // namespace quillmere::session
