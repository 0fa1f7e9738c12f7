/*
 * Builds the package from the source folders and writes it out. ConvertSources converts files in
 * parallel and sorts those of content/ into loose files and bundles; WritePackage joins the text
 * tables, zips the bundles, adds a manifest and mirrors the result into the output folder. Output
 * has to be repeatable, because versions are derived from checksums: paths are sorted, results
 * keep that order whichever thread finishes first, and zip entries carry a fixed date.
 */
#include "tools/pack/packer.h"

#include <fmt/format.h>
#include <zip.h>
#include <atomic>
#include <set>
#include <thread>

#include "core/cipher/crc32.h"
#include "core/cipher/seekable_aes_stream.h"
#include "core/constants.h"
#include "engine/base/json.h"
#include "engine/base/settings.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "tools/pack/text_tables.h"

namespace quillmere::pack {
namespace {

namespace fs = std::filesystem;

// Gives paths relative to `folder`, or none if it does not exist. A directory is listed in no
// fixed order, and the order here ends up in the zip, so the paths are sorted.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> paths;
    if (!fs::exists(folder)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder));
    }
    std::ranges::sort(paths);
    return paths;
}

Files ConvertFolder(const fs::path& folder, const Converter& converter, Faults& faults) {
    std::vector<std::string> paths = FilesBelow(folder);
    // The slash in front lets one search also match the first name: _parts/a.svg is left out,
    // ui/a_b.svg stays.
    std::erase_if(paths, [](const auto& path) { return ("/" + path).find("/_") != path.npos; });
    // Each path has its own slot here and in `errors`, so workers write without a lock.
    Files files(paths.size());
    Faults errors(paths.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic increment hands each index to one worker. A worker stops when it draws an
        // index past the end.
        for (std::size_t i; (i = next++) < paths.size();) {
            try {
                files[i] = converter.Convert(folder, paths[i]);
            } catch (const std::exception& error) {
                errors[i] = fmt::format("{}: {}", paths[i], error.what());
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) worker = std::jthread(work);
    // Destroying a jthread joins it. The results may not be read before this.
    workers.clear();
    std::ranges::copy_if(errors, std::back_inserter(faults),
                         [](const auto& e) { return !e.empty(); });
    // A file that failed left its slot with an empty path.
    std::erase_if(files, [](const PackedFile& file) { return file.path.empty(); });
    return files;
}

/// The same files always give the same bytes, so that a bundle's version follows its contents.
std::string Zip(const Files& files, const fs::path& scratch) {
    // A DOS date holds the years since 1980, the month and the day in 7, 4 and 5 bits, so 0x21 is
    // year 0, month 1, day 1.
    constexpr zip_uint16_t kFirstOfJanuary1980 = 0x21;
    zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive) throw std::runtime_error("cannot write " + scratch.string());
    for (const auto& [path, bytes] : files) {
        // The final 0 leaves the buffer with the caller. libzip reads it as late as zip_close, so
        // `files` must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source when adding succeeds; after a failure it must be
            // freed here.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + path + " to its bundle");
        }
        // PNG and Ogg data is already compressed, and deflating it again would gain next to
        // nothing.
        const bool isCompressed = path.ends_with(".png") || path.ends_with(".ogg");
        zip_set_file_compression(archive, index, isCompressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0);
    }
    // The file is written at this point. If that fails the archive stays open and has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + scratch.string());
    }
    return engine::ReadFile(scratch);
}

// Bundles share one scratch file, so they must be made one after another. Those named xml_ are
// enciphered from that file, which Zip leaves in place.
std::string MakeBundle(const std::string& name, const Files& files) {
    engine::World& world = engine::World::Current();
    const fs::path scratch = world.Get<engine::Folders>().Root() / "bundle";
    std::string bytes = Zip(files, scratch);
    if (!name.starts_with("xml_")) return bytes;
    // The cipher is its own inverse: reading the plain file through it enciphers it.
    const std::string& password = world.Get<engine::Settings>().GetString("cipher.body_key");
    // The salt is the start of the bundle's name, so renaming a bundle changes its bytes and
    // whoever reads it needs the same name.
    const std::string salt = name.substr(0, 32);
    core::SeekableAesStream(std::make_unique<engine::FileStream>(scratch), password, salt)
        .Read(bytes);
    return bytes;
}

// The version lies between 1 and 1,000,000,000, so it is never 0 and fits a signed 32-bit integer.
// The checksum 3b9aca00 is 1,000,000,000, which leaves 0 and gives version 1.
std::string MakeManifest(const Files& files) {
    engine::Json manifest = engine::Json::object();
    for (const auto& [path, bytes] : files) {
        const std::string crc = core::Crc32::CountCrc(bytes);
        manifest[path] = {{"size", bytes.size()},
                          {"crc32", crc},
                          {"version", std::stoul(crc, nullptr, 16) % 1'000'000'000 + 1}};
    }
    return engine::DumpJson(manifest);
}

// Writes files that are missing or differ, then deletes every other file below `folder`, including
// any that this tool did not put there. Folders left empty remain.
void Mirror(const Files& files, const fs::path& folder) {
    fs::create_directories(folder);
    std::set<std::string> wanted;
    for (const auto& [path, bytes] : files) {
        wanted.insert(path);
        if (engine::TryReadFile(folder / path) != bytes) engine::WriteFile(folder / path, bytes);
    }
    for (const std::string& path : FilesBelow(folder)) {
        if (!wanted.contains(path)) fs::remove(folder / path);
    }
}

}  // namespace

Package ConvertSources(const fs::path& sourceRoot, const Converter& converter, Faults& faults) {
    constexpr std::string_view kBundleMark = ".bundle/";
    Package package{.assets = ConvertFolder(sourceRoot / "assets", converter, faults)};
    for (PackedFile& file : ConvertFolder(sourceRoot / "content", converter, faults)) {
        // a/b.bundle/ui/x.png goes into bundle a/b as ui/x.png. The first mark counts, so a second
        // .bundle folder further down stays part of the path.
        const auto mark = file.path.find(kBundleMark);
        if (mark == std::string::npos) {
            package.looseContent.push_back(std::move(file));
        } else {
            package.bundles[file.path.substr(0, mark)].push_back(
                {file.path.substr(mark + kBundleMark.size()), std::move(file.bytes)});
        }
    }
    return package;
}

void WritePackage(const Package& package, const fs::path& output) {
    // The joined tables take the place of their sources, which the copy below leaves out.
    Files assets = JoinTextTables(package.assets);
    std::ranges::copy_if(package.assets, std::back_inserter(assets),
                         [](const PackedFile& file) { return !IsTextTableSource(file.path); });
    Mirror(assets, output / "assets");
    Files content = package.looseContent;
    for (const auto& [path, files] : package.bundles) {
        content.push_back({std::string(core::Strings::PLATFORM_TYPE) + path,
                           MakeBundle(fs::path(path).filename(), files)});
    }
    // The manifest is made before it is appended, so it lists every other file but not itself.
    content.push_back({"manifest.json", MakeManifest(content)});
    Mirror(content, output / "content");
}

}  // namespace quillmere::pack
