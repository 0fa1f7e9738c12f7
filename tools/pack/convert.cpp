/*
 * Turns one source file into its packed form, chosen by its extension. An SVG has its nested SVGs
 * embedded, is drawn by the rsvg-convert program and may get a text chunk with its shape; a sound
 * recipe is synthesised in memory; other files pass through unchanged. Both kinds of rendering go
 * through Cached, which names an entry by the SHA-256 of everything that decides the result. The
 * converter does not change after construction, so threads share just the cache folder.
 */
#include "tools/pack/convert.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/encoding.h"
#include "engine/io/files.h"
#include "tools/pack/sound_recipe.h"

namespace quillmere::pack {
namespace {

namespace fs = std::filesystem;
using engine::ReadFile;

std::string Digest(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

// Runs a program found through PATH and waits for it. The argument array points into the strings
// of `command` and must end with a null pointer. Any status but 0 throws, which covers a failing
// exit code as well as death by a signal.
void Run(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0 || status != 0) {
        throw std::runtime_error(command.front() + " failed");
    }
}

std::string ToText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

/// Reads an SVG with the SVG files of its `image` elements embedded, so that a cover can be
/// composed of figures and backgrounds from anywhere and is redrawn when one of them changes.
pugi::xml_document LoadSvg(const fs::path& file, int depth = 0) {
    // Files that include each other would recurse without end. The outermost file has depth 0, so
    // images may nest eight deep.
    if (depth > 8) throw std::runtime_error("its images include each other");
    pugi::xml_document document;
    const auto result =
        document.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        throw std::runtime_error(fmt::format("{}: {} at byte {}", file.filename().string(),
                                             result.description(), result.offset));
    }
    for (const pugi::xpath_node& found : document.select_nodes("//image/@href")) {
        const std::string_view target = found.attribute().value();
        if (!target.ends_with(".svg")) continue;
        // The target is relative to the file that names it, not to the outermost one.
        const std::string svg = ToText(LoadSvg(file.parent_path() / target, depth + 1));
        found.attribute() = ("data:image/svg+xml;base64," + engine::ToBase64(svg)).c_str();
    }
    return document;
}

// PNG stores its numbers with the highest byte first: 258 becomes 00 00 01 02.
std::string BigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

/// Adds the "sprite" text chunk right after the PNG's header chunk.
void AddSpriteText(std::string& png, const std::string& text) {
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13 and checksum
    // 4.
    constexpr std::size_t kAfterHeader = 33;
    const std::string chunk = std::string("tEXtsprite") + '\0' + text;
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    // The length leaves out the four letters of the type, while the checksum covers them. For the
    // text scale=2 the chunk string has 4 + 6 + 1 + 7 = 18 bytes, and the length says 14.
    png.insert(kAfterHeader, BigEndian(chunk.size() - 4) + chunk + BigEndian(crc));
}

}  // namespace

Converter::Converter(const fs::path& sourceRoot, fs::path cache) : mCache(std::move(cache)) {
    fs::create_directories(mCache);
    for (const char* source : {"sound_recipe.cpp", "sound_score.cpp", "sound_synth.cpp"}) {
        mSynthesiser +=
            Digest(engine::TryReadFile(sourceRoot / "tools/pack" / source).value_or(""));
    }
}

// Returns the entry for `input`, or has `make` produce it. The bytes go to a scratch file first
// and are then renamed, so that a reader finds a whole entry or none. If `make` throws, no entry
// is left under the final name.
template <class Make>
std::string Converter::Cached(const std::string& input, Make make) const {
    const fs::path entry = mCache / Digest(input);
    if (auto cached = engine::TryReadFile(entry)) return std::move(*cached);
    // Another thread or checkout may be making the same entry.
    const fs::path scratch = entry.string() + "." + std::to_string(gettid());
    std::string bytes = make(scratch);
    engine::WriteFile(scratch, bytes);
    fs::rename(scratch, entry);
    return bytes;
}

// The path stays relative to `folder` and changes just its extension: ui/a.svg becomes ui/a.png.
PackedFile Converter::Convert(const fs::path& folder, const std::string& path) const {
    const fs::path file = folder / path;
    if (file.extension() == ".svg")
        return {fs::path(path).replace_extension(".png"), RenderSvg(file)};
    if (file.extension() != ".sound") return {path, ReadFile(file)};
    const std::string recipe = ReadFile(file);
    return {fs::path(path).replace_extension(".ogg"),
            Cached(mSynthesiser + recipe, [&](const fs::path&) { return RenderSound(recipe); })};
}

// The cache key is the SVG with its images embedded. It also holds the data- attributes read
// below, so changing one of them makes a new entry.
std::string Converter::RenderSvg(const fs::path& file) const {
    const pugi::xml_document document = LoadSvg(file);
    const std::string svg = ToText(document);
    return Cached(svg, [&](const fs::path& scratch) {
        const pugi::xml_node root = document.document_element();
        // Built on the scratch name, so that threads drawing at the same time do not share an
        // input file.
        const fs::path input = scratch.string() + ".svg";
        engine::WriteFile(input, svg);
        Run({"rsvg-convert", "--zoom", root.attribute("data-scale").as_string("1"), "--output",
             scratch, input});
        fs::remove(input);

        std::vector<std::string> shape;
        // data-border="4" with data-scale="2" gives the text border=4;scale=2. With none of the
        // three attributes the PNG gets no chunk.
        for (const std::string item : {"border", "pivot", "scale"}) {
            const pugi::xml_attribute value = root.attribute(("data-" + item).c_str());
            if (value) shape.push_back(item + "=" + value.value());
        }
        std::string png = ReadFile(scratch);
        if (!shape.empty()) AddSpriteText(png, fmt::format("{}", fmt::join(shape, ";")));
        return png;
    });
}

}  // namespace quillmere::pack
