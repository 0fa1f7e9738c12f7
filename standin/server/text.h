#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::standin {

/// Keeps empty fields.
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);
/// A whole decimal number, with blanks around it allowed.
std::optional<int> ParseNumber(std::string_view text);
std::string LowerCase(std::string_view text);
/// "2026-12-29 11:00:00": the moment in Korean time.
std::string KoreanDateText(std::int64_t unixSeconds);

/// None when `path` is not a readable file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
/// Makes the folder if needed; a reader sees the old file or the new one, never a part. A folder in
/// the file's place is kept beside it as NAME.damaged.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quillmere::standin
