#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/world.h"

namespace quillmere::core {

namespace Strings {
inline constexpr std::string_view PLATFORM_TYPE = "android/";
}  // namespace Strings

namespace Constants {

inline constexpr std::string_view mPrefabPath = "New/Prefab/{0}";
inline constexpr std::string_view mMainPrefabPath = "New/Prefab/Main/{0}";
inline constexpr std::string_view mPopupPrefabPath = "New/Popup/{0}";
inline constexpr int LobbyListLimit = 15;
inline constexpr std::array<std::string_view, 2> mBottomBtnColor = {"AAAAAA", "E476FF"};

/// The page that states the probabilities of draws.
std::string PROBABILITY_URL();
/// Where a downloaded data file is kept. Throws on a name that would leave the data folder.
std::filesystem::path LocalFilePath(std::string_view fileName);
std::filesystem::path mCachePath();
/// The full address of a bundle on the content server.
std::string AssetBundlePath(std::string_view url);

/// The endpoint paths join this namespace in net/.
namespace ServerUrl {
/// The content server, as the resource-version answer gave it.
inline engine::WorldLocal<std::string> S3_SERVER;
}  // namespace ServerUrl

}  // namespace Constants
}  // namespace quillmere::core

namespace quillmere {
namespace Constants = core::Constants;
}  // namespace quillmere
