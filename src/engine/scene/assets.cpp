#include "engine/scene/assets.h"

#include <fmt/format.h>
#include <fstream>

#include "engine/base/strings.h"
#include "engine/host/allocator.h"
#include "engine/scene/object.h"
#include "engine/scene/template_builder.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

std::string_view WithoutExtension(std::string_view path) {
    const auto dot = path.find_last_of("./");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(0, dot) : path;
}

std::string_view BareName(std::string_view path) {
    return WithoutExtension(path.substr(path.rfind('/') + 1));
}

bool HasExtension(std::string_view path, std::span<const std::string_view> extensions) {
    const std::string extension = ToLower(path.substr(WithoutExtension(path).size()));
    return std::ranges::find(extensions, extension) != extensions.end();
}

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Load(AssetFile file) {
    return std::make_shared<TextAsset>(std::move(file.name), std::move(file.bytes));
}

AssetSource::~AssetSource() {
    for (const auto& [path, root] : mTemplates) {
        if (root) root->DestroyImmediate();
    }
}

void AssetSource::AddFile(std::string path) {
    mByPath[ToLower(WithoutExtension(path))].push_back(mPaths.size());
    mByName[ToLower(BareName(path))].push_back(mPaths.size());
    mPaths.push_back(std::move(path));
}

std::optional<std::string> AssetSource::Locate(std::string_view name,
                                               std::span<const std::string_view> extensions) const {
    const std::string key = ToLower(name);
    for (const auto* index : {&mByPath, &mByName}) {
        const auto entry = index->find(key);
        if (entry == index->end()) continue;
        for (const std::size_t file : entry->second) {
            if (HasExtension(mPaths[file], extensions)) return mPaths[file];
        }
    }
    return std::nullopt;
}

std::vector<std::string> AssetSource::List(std::string_view folder,
                                           std::span<const std::string_view> extensions) const {
    std::string prefix = ToLower(folder);
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    std::vector<std::string> paths;
    for (const std::string& path : mPaths) {
        if (!ToLower(path).starts_with(prefix)) continue;
        if (extensions.empty() || HasExtension(path, extensions)) paths.push_back(path);
    }
    std::ranges::sort(paths);
    return paths;
}

std::shared_ptr<void> AssetSource::Load(const AssetKind& kind, std::string_view name) {
    const auto path = Locate(name, kind.extensions);
    if (!path) return nullptr;
    // The empty entry also ends the recursion of an asset that refers to itself.
    const auto [entry, isNew] = mCache.try_emplace({*path, kind.type});
    if (!isNew) return entry->second;
    try {
        auto asset = kind.load({*path, std::string(BareName(*path)), Read(*path), *this});
        return mCache[{*path, kind.type}] = std::move(asset);
    } catch (const std::exception& error) {
        mCache.erase({*path, kind.type});
        LogError(fmt::format("cannot load {}: {}", *path, error.what()));
        return nullptr;
    }
}

Ref<Object> AssetSource::LoadTemplate(std::string_view name) {
    const auto path = Locate(name, kTemplateExtensions);
    if (!path) return {};
    try {
        return TemplateBuilder::Load(*this, *path);
    } catch (const std::exception& error) {
        LogError(error.what());
        return {};
    }
}

void AssetSource::ReleaseUnused() {
    // Releasing one asset can leave those it held unused.
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    while (std::erase_if(mCache, unused) > 0) {
    }
}

FolderSource::FolderSource(std::filesystem::path folder) : mFolder(std::move(folder)) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder)) {
        if (!entry.is_regular_file()) continue;
        paths.push_back(entry.path().lexically_relative(mFolder).generic_string());
    }
    std::ranges::sort(paths);
    for (std::string& path : paths) AddFile(std::move(path));
}

std::string FolderSource::Read(const std::string& path) {
    std::string bytes(std::filesystem::file_size(mFolder / path), '\0');
    std::ifstream file(mFolder / path, std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

void MemorySource::Add(std::string path, std::string bytes) {
    if (mFiles.insert_or_assign(path, std::move(bytes)).second) AddFile(std::move(path));
}

Assets& Assets::Current() {
    return World::Current().Get<Assets>();
}

void Assets::Mount(AssetSource& source) {
    Unmount(source);
    mMounted.insert(mMounted.begin(), source);
}

void Assets::Unmount(const AssetSource& source) {
    std::erase_if(mMounted, [&](const auto& mounted) { return !mounted || &*mounted == &source; });
}

AssetSource* Assets::SourceOf(std::string_view name, std::span<const std::string_view> extensions,
                              AssetSource* near) {
    const Assets& assets = Current();
    if (near && near->Locate(name, extensions)) return near;
    for (const Ref<AssetSource>& bundle : assets.mMounted) {
        if (bundle && bundle->Locate(name, extensions)) return bundle.Get();
    }
    return assets.mBuiltIn->Locate(name, extensions) ? assets.mBuiltIn.get() : nullptr;
}

std::shared_ptr<void> Assets::Find(const AssetKind& kind, std::string_view name,
                                   AssetSource* near) {
    AssetSource* source = SourceOf(name, kind.extensions, near);
    return source ? source->Load(kind, name) : nullptr;
}

Ref<Object> Assets::FindTemplate(std::string_view name, AssetSource* near) {
    AssetSource* source = SourceOf(name, kTemplateExtensions, near);
    return source ? source->LoadTemplate(name) : nullptr;
}

void Assets::ReleaseUnused() {
    for (const Ref<AssetSource>& bundle : mMounted) {
        if (bundle) bundle->ReleaseUnused();
    }
    mBuiltIn->ReleaseUnused();
    ReturnFreeMemory();
}

Ref<Object> Instantiate(std::string_view templateName, Ref<Object> parent) {
    const Ref<Object> original = Assets::FindTemplate(templateName);
    if (!original) throw std::runtime_error(fmt::format("there is no template {}", templateName));
    return original->Clone(std::move(parent));
}

}  // namespace quillmere::engine
