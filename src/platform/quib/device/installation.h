#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

namespace QuibOrlixPluginStandaloneWindowsConst {
inline constexpr std::string_view QUIB_SDK_LOAD_FROM_STREAMING_ASSETS_DIRECTORY = "PlatformQuib";
}

/// Where a desktop build of the SDK looks for its libraries.
namespace QuibPluginDirectory {

const std::vector<std::filesystem::path>& QuibServiceSearchPath();
const std::vector<std::filesystem::path>& QuibPluginsSearchPath();

}  // namespace QuibPluginDirectory

/// Ids that tell installations apart by where they lie.
namespace QuibOrlixProjectID {

/// The first 16 bytes of the input's SHA-1, as a GUID whose first three groups are little-endian.
Text GenerateGUIDFromString(std::string_view input);
Text GetProjectID();
Text GenerateProjectPathGUID();
/// `GenerateProjectPathGUID`, also written to the log.
Text GetProjectIDWithPlatform();

}  // namespace QuibOrlixProjectID
}  // namespace quillmere::quib
