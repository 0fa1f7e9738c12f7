/*
 * Computes zlib's CRC-32 of memory, a stream or a file, with one shared step for whole and chunked
 * input.
 */
#include "core/cipher/crc32.h"

#include <fmt/format.h>
#include <zlib.h>

#include <array>

#include "engine/io/stream.h"

namespace quillmere::core {
namespace {

uLong Extend(uLong crc, std::string_view bytes) {
    return crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

}  // namespace

std::string Crc32::CountCrc(std::string_view bytes) {
    return fmt::format("{:x}", Extend(0, bytes));
}

// Feeding the running value back in gives the same result as one pass: 2500 bytes may arrive as
// 1024, 1024 and 452.
std::string Crc32::CountCrc(engine::Stream& stream) {
    std::array<char, 1024> buffer;
    uLong crc = 0;
    while (const std::size_t count = stream.Read(buffer)) crc = Extend(crc, {buffer.data(), count});
    return fmt::format("{:x}", crc);
}

std::string Crc32::CountCrcOfFile(const std::filesystem::path& file) {
    engine::FileStream stream(file);
    return CountCrc(stream);
}

}  // namespace quillmere::core
