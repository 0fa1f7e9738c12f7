/*
 * Helpers for splitting and reading text, for whole files and for dates. Input that cannot be read
 * comes back as an empty optional, while a failed write throws. ReplaceFile clears folders out of
 * its way, writes a second file beside the target and renames it over the target as the last step.
 */
#include "standin/server/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace quillmere::standin {

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    // The separator must not be empty, or nothing would be removed and the loop would not end.
    // "a,,b" split at "," gives "a", "" and "b", and an empty text gives one empty field.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}

std::optional<int> ParseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == text.npos) {
        return std::nullopt;
    }
    const char* end = text.data() + text.find_last_not_of(' ') + 1;
    int number = 0;
    const auto [stop, error] = std::from_chars(text.data() + first, end, number);
    // Stopping short of the end refuses "12x" and "1 2"; a number too large for an int sets the
    // error.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    // A failed open or a short read both end here, while an empty file gives an empty string.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

/// A folder where a file of the server's own belongs could never be written over: it is kept
/// beside, under another name, and the file is made again.
void SetAsideFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is looked at, so a link to a folder is not moved.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return;
    auto aside = std::filesystem::path(path).concat(".damaged");
    // An earlier copy goes first, since a rename cannot replace a folder that has contents. If it
    // stays, the rename reports the error.
    std::filesystem::remove_all(aside, error);
    std::filesystem::rename(path, aside, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("a folder is in the place of {}, and cannot be moved", path.string()));
    }
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    const auto partial = std::filesystem::path(path).concat(".partial");
    SetAsideFolder(partial);
    SetAsideFolder(path);
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is buffered, so a full disk shows in the check below, while the old
    // file is still untouched.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::filesystem::rename(partial, path);
}

std::string KoreanDateText(std::int64_t seconds) {
    constexpr std::int64_t kSecondsPerDay = 24 * 3600;
    constexpr std::int64_t kKoreanOffset = 9 * 3600;
    const std::int64_t local = seconds + kKoreanOffset;
    // Rounds down, where plain division would round towards zero: a local time of -1 is day -1 at
    // 23:59:59.
    const std::int64_t days =
        local >= 0 ? local / kSecondsPerDay : (local + 1) / kSecondsPerDay - 1;
    const std::int64_t time = local - days * kSecondsPerDay;
    // Days since 1970-01-01 to a civil date.
    const std::int64_t z = days + 719468;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. Day 0 gives era 4, year 369 of it and day 306 of that year, which is 1 January 1970.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the year counted from March, so they belong to the next calendar
    // year.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, time / 3600,
                       time / 60 % 60, time % 60);
}

}  // namespace quillmere::standin
