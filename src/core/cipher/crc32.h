#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere::engine {
class Stream;
}

namespace quillmere::core {

/// CRC-32 as the content server writes it: lower-case hexadecimal without leading zeros.
class Crc32 {
public:
    static std::string CountCrc(std::string_view bytes);
    /// Reads to the end and leaves the stream open.
    static std::string CountCrc(engine::Stream& stream);
    /// Throws engine::IoError when the file cannot be read.
    static std::string CountCrcOfFile(const std::filesystem::path& file);
};

}  // namespace quillmere::core
