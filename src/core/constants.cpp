/*
 * Works out the addresses and paths that depend on the current World.
 */
#include "core/constants.h"

#include "engine/base/settings.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

namespace quillmere::core::Constants {

using namespace engine;

std::string PROBABILITY_URL() {
    return World::Current().Get<Settings>().GetString("links.probability");
}

std::filesystem::path LocalFilePath(std::string_view fileName) {
    return FileIn(World::Current().Get<Folders>().Data(), fileName);
}

std::filesystem::path mCachePath() {
    return World::Current().Get<Folders>().Cache();
}

std::string AssetBundlePath(std::string_view url) {
    // Adds no slash of its own before "android/", so S3_SERVER has to end in one; the url "bg/a"
    // ends up as "android/bg/a" after it.
    return (*ServerUrl::S3_SERVER + std::string(Strings::PLATFORM_TYPE)).append(url);
}

}  // namespace quillmere::core::Constants
