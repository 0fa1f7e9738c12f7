/*
 * Answers questions about the packed folder from a manifest read once at construction, and opens
 * bundles from disk on demand. Manifest keys include the platform folder while bundle urls leave
 * it out, so PathOfBundle adds it before each lookup or read and Bundles strips it from what it
 * returns.
 */
#include "standin/server/content/packed_content.h"

#include <fmt/format.h>
#include <zip.h>

#include <memory>
#include <stdexcept>

#include "standin/server/crypto.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr std::string_view kPlatformFolder = "android/";

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

std::string PathOfBundle(const std::string& url) {
    return std::string(kPlatformFolder) + url;
}

// With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole url is returned.
std::string LastSegment(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

/// `bytes` must outlive the archive.
Archive OpenArchive(const std::string& bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard);
    if (!archive) {
        // An opened archive owns its source; only after a failed open must it be freed here.
        zip_source_free(source);
    }
    return archive;
}

std::string ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    // zip_fread returns -1 on error, so the comparison is signed and catches both failures and
    // short reads. An empty entry passes with 0 == 0.
    if (!file || zip_fread(file.get(), bytes.data(), entry.size) != std::ssize(bytes)) {
        throw std::runtime_error(fmt::format("cannot read {}", entry.name));
    }
    return bytes;
}

}  // namespace

PackedContent::PackedContent(std::filesystem::path root, std::string bundlePassword)
    : mRoot(std::move(root)), mBundlePassword(std::move(bundlePassword)) {
    const Json manifest = Json::parse(ReadWholeFile(mRoot / "manifest.json").value_or("{}"));
    for (const auto& [path, entry] : manifest.items()) {
        mFiles[path] = {entry.at("size"), entry.at("crc32"), entry.at("version")};
    }
}

// Language outranks extension: a localised .jpg is chosen before a plain .png.
std::string PackedContent::Picture(const std::string& stem, Language language) const {
    for (const std::string& variant : {stem + SuffixOf(language), stem}) {
        for (const char* extension : {".png", ".jpg"}) {
            if (mFiles.contains(variant + extension)) {
                return variant + extension;
            }
        }
    }
    return {};
}

std::vector<std::string> PackedContent::Bundles(const std::string& folder,
                                                Language language) const {
    const char* foreign =
        SuffixOf(language == Language::Korean ? Language::English : Language::Korean);
    const std::string prefix = PathOfBundle(folder) + "/";
    std::vector<std::string> urls;
    // The map is sorted, so keys sharing the prefix are adjacent and the scan can stop at the
    // first mismatch. The slash ending the prefix keeps folder "a/b" from matching "a/bc".
    for (auto file = mFiles.lower_bound(prefix);
         file != mFiles.end() && file->first.starts_with(prefix); ++file) {
        if (!file->first.ends_with(foreign)) {
            urls.push_back(file->first.substr(kPlatformFolder.size()));
        }
    }
    return urls;
}

Json PackedContent::BundleRecord(const std::string& url) const {
    const auto found = mFiles.find(PathOfBundle(url));
    // A url absent from the manifest still gets a record, with version 0, size 0 and an empty crc.
    const PackedFile file = found == mFiles.end() ? PackedFile{} : found->second;
    return {{"id", LastSegment(url)},  {"name", LastSegment(url)}, {"url", url},
            {"version", file.version}, {"size", file.size},        {"crc32", file.crc}};
}

std::map<std::string, std::string> PackedContent::ReadTables(const std::string& url) const {
    std::string bytes = ReadWholeFile(mRoot / PathOfBundle(url)).value_or("");
    // Only names starting with "xml_" pass through the keystream, which must happen before the
    // archive is opened.
    if (const std::string name = LastSegment(url); name.starts_with("xml_")) {
        ApplyBundleKeystream(bytes, mBundlePassword, name);
    }
    // The archive reads straight from `bytes`, which is declared earlier and so destroyed later.
    const Archive archive = OpenArchive(bytes);
    if (bytes.empty() || !archive) {
        throw std::runtime_error("the bundle is missing, damaged or packed with another key");
    }
    std::map<std::string, std::string> tables;
    zip_stat_t entry;
    for (zip_uint64_t index = 0; zip_stat_index(archive.get(), index, 0, &entry) == 0; ++index) {
        const std::filesystem::path name = LowerCase(entry.name);
        if (name.extension() == ".xml") {
            // The stem drops folders and case, so "a/Foo.xml" and "b/foo.xml" share the key "foo";
            // emplace keeps the one with the lower index.
            tables.emplace(name.stem().string(), ReadEntry(archive.get(), entry));
        }
    }
    return tables;
}

}  // namespace quillmere::standin
