#include "platform/quib/device/installation.h"

#include <openssl/evp.h>

#include "core/debug.h"
#include "engine/base/encoding.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

namespace quillmere::quib {
namespace {

constexpr std::string_view kRunningPlatform = "Linux";

std::filesystem::path BaseDirectory() {
    return engine::Host::ProgramFolder();
}

/// The packed assets lie beside the program's own folder.
std::filesystem::path DataPath() {
    return BaseDirectory().parent_path() / "data";
}

std::filesystem::path SdkAssets() {
    return DataPath() /
           QuibOrlixPluginStandaloneWindowsConst::QUIB_SDK_LOAD_FROM_STREAMING_ASSETS_DIRECTORY;
}

}  // namespace

namespace QuibPluginDirectory {

// Both lists are made once, on first use.
const std::vector<std::filesystem::path>& QuibServiceSearchPath() {
    static const std::vector<std::filesystem::path> paths{BaseDirectory(), SdkAssets()};
    return paths;
}

const std::vector<std::filesystem::path>& QuibPluginsSearchPath() {
    static const std::vector<std::filesystem::path> paths{BaseDirectory() / "plugins",
                                                          SdkAssets() / "plugins"};
    return paths;
}

}  // namespace QuibPluginDirectory

namespace QuibOrlixProjectID {

Text GenerateGUIDFromString(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (EVP_Digest(input.data(), input.size(), digest, nullptr, EVP_sha1(), nullptr) != 1) {
        engine::LogError("Failed to generate GUID from string. Error: SHA-1 is not available");
        return std::nullopt;
    }
    const std::string bytes(digest, digest + 16);
    const auto group = [&](std::size_t start, std::size_t size) {
        return engine::ToHex(bytes.substr(start, size));
    };
    const auto littleEndian = [&](std::size_t start, std::size_t size) {
        const std::string part = bytes.substr(start, size);
        return engine::ToHex(std::string(part.rbegin(), part.rend()));
    };
    return fmt::format("{}-{}-{}-{}-{}", littleEndian(0, 4), littleEndian(4, 2), littleEndian(6, 2),
                       group(8, 2), group(10, 6));
}

Text GetProjectID() {
    return GenerateGUIDFromString(DataPath().string());
}

Text GenerateProjectPathGUID() {
    return GenerateGUIDFromString(DataPath().string().append(kRunningPlatform));
}

Text GetProjectIDWithPlatform() {
    Text id = GenerateProjectPathGUID();
    core::Debug::Log(id.value_or(""));
    return id;
}

}  // namespace QuibOrlixProjectID
}  // namespace quillmere::quib
