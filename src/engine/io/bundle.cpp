#include "engine/io/bundle.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace quillmere::engine {
namespace {

std::shared_ptr<Bundle> Refuse(std::string_view name, const IoError& error) {
    LogWarning(fmt::format("Cannot load the bundle {}: {}", name, error.what()));
    return nullptr;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::filesystem::path& file, std::string name) {
    try {
        return std::make_shared<Bundle>(ZipArchive::FromFile(file), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

std::shared_ptr<Bundle> Bundle::LoadFromStream(std::unique_ptr<Stream> stream, std::string name) {
    try {
        return std::make_shared<Bundle>(ZipArchive::FromStream(std::move(stream)), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

Bundle::Bundle(ZipArchive archive, std::string name)
    : mArchive(std::move(archive)), mName(std::move(name)) {
    for (const std::string& path : mArchive.Paths()) AddFile(path);
    Assets::Current().Mount(*this);
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const std::string& path : mArchive.Paths()) names.push_back(ToLower(path));
    return names;
}

bool Bundle::IsSound() const {
    try {
        mArchive.Verify();
        return true;
    } catch (const IoError& error) {
        LogWarning(fmt::format("The bundle {} is damaged: {}", mName, error.what()));
        return false;
    }
}

std::string Bundle::Read(const std::string& path) {
    try {
        return mArchive.Read(path);
    } catch (const IoError&) {
        mDamaged = true;
        if (!mDownloadedFile.empty()) RemoveFile(std::exchange(mDownloadedFile, {}));
        throw;
    }
}

}  // namespace quillmere::engine
