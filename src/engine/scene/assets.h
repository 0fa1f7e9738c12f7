#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/fwd.h"

namespace quillmere::engine {

/// A file on its way to becoming an asset.
struct AssetFile {
    /// As stored: "kit/Panel.png".
    std::string path;
    /// Without folder and extension: "Panel".
    std::string name;
    std::string bytes;
    /// Where it came from, and so where to look first for what it refers to.
    AssetSource& source;
};

/// An asset type lists its extensions and loads itself, throwing on a damaged file:
///     static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
///     static std::shared_ptr<Sprite> Load(AssetFile file);
template <class T>
concept Asset = requires(AssetFile& file) {
    std::span<const std::string_view>(T::kExtensions);
    { T::Load(std::move(file)) } -> std::convertible_to<std::shared_ptr<T>>;
};

/// An asset type with the type erased.
struct AssetKind {
    std::type_index type;
    std::span<const std::string_view> extensions;
    std::shared_ptr<void> (*load)(AssetFile);

    template <class T>
    static AssetKind Of() {
        return {typeid(T), T::kExtensions,
                [](AssetFile file) -> std::shared_ptr<void> { return T::Load(std::move(file)); }};
    }
};

/// Any file as text.
struct TextAsset {
    static constexpr std::string_view kExtensions[] = {".xml", ".json", ".txt", ".tsv", ".bytes"};
    static std::shared_ptr<TextAsset> Load(AssetFile file);

    std::string name;
    std::string text;
};

/// A set of files that assets are loaded from: the built-in folder, or a bundle. An asset is
/// named by its path or by its bare name, without the extension and in any case.
class AssetSource : public Tracked {
public:
    ~AssetSource() override;

    /// None when there is no such asset, or when it is damaged, which is logged.
    template <Asset T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(Load(AssetKind::Of<T>(), name));
    }
    template <Asset T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder = {}) {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& path : List(folder, T::kExtensions)) {
            if (auto asset = Load<T>(path.substr(0, path.rfind('.')))) assets.push_back(asset);
        }
        return assets;
    }
    std::shared_ptr<void> Load(const AssetKind& kind, std::string_view name);

    /// The root of a template, to clone. None when missing; also when faulty, which is logged.
    Ref<Object> LoadTemplate(std::string_view name);

    /// The stored path of an asset.
    std::optional<std::string> Locate(std::string_view name,
                                      std::span<const std::string_view> extensions) const;
    /// The stored paths below a folder, sorted; with `extensions`, only files of those.
    std::vector<std::string> List(std::string_view folder = {},
                                  std::span<const std::string_view> extensions = {}) const;
    /// The bytes at a stored path. Throws when they cannot be read.
    virtual std::string Read(const std::string& path) = 0;

    /// Forgets the cached assets that nothing else holds.
    void ReleaseUnused();

protected:
    /// A subclass lists its files once, with "/" between folders.
    void AddFile(std::string path);

private:
    friend class TemplateBuilder;

    std::vector<std::string> mPaths;
    std::unordered_map<std::string, std::vector<std::size_t>> mByPath;
    std::unordered_map<std::string, std::vector<std::size_t>> mByName;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> mCache;
    std::unordered_map<std::string, Ref<Object>> mTemplates;
};

/// The files below a folder.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder);
    std::string Read(const std::string& path) override;

private:
    std::filesystem::path mFolder;
};

/// Files held in memory.
class MemorySource final : public AssetSource {
public:
    void Add(std::string path, std::string bytes);
    std::string Read(const std::string& path) override { return mFiles.at(path); }

private:
    std::unordered_map<std::string, std::string> mFiles;
};

/// The world's assets: the built-in ones and those of the mounted bundles.
class Assets {
public:
    static Assets& Current();

    /// Empty until `SetBuiltIn`.
    AssetSource& BuiltIn() const { return *mBuiltIn; }
    void SetBuiltIn(std::shared_ptr<AssetSource> source) { mBuiltIn = std::move(source); }

    /// Makes a bundle part of every search, until it is unmounted or destroyed.
    void Mount(AssetSource& source);
    void Unmount(const AssetSource& source);

    /// Looks in `near`, then in the mounted bundles from the newest, then among the built-in
    /// assets. What is `near` the built-in source is looked for there first.
    template <Asset T>
    static std::shared_ptr<T> Find(std::string_view name, AssetSource* near = nullptr) {
        return std::static_pointer_cast<T>(Find(AssetKind::Of<T>(), name, near));
    }
    static std::shared_ptr<void> Find(const AssetKind& kind, std::string_view name,
                                      AssetSource* near);
    static Ref<Object> FindTemplate(std::string_view name, AssetSource* near = nullptr);
    /// The source that such a search would take the asset from.
    static AssetSource* SourceOf(std::string_view name,
                                 std::span<const std::string_view> extensions, AssetSource* near);

    void ReleaseUnused();

private:
    std::shared_ptr<AssetSource> mBuiltIn = std::make_shared<MemorySource>();
    std::vector<Ref<AssetSource>> mMounted;
};

/// Clones the template of that name. Throws when there is none.
Ref<Object> Instantiate(std::string_view templateName, Ref<Object> parent = {});

}  // namespace quillmere::engine
