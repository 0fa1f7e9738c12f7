/*
 * Builds WAV and ZIP files as byte strings. The wave is put together field by field in memory,
 * while the archive is written by libzip into a scratch folder and read back from there.
 */
#include "support/engine/sample_files.h"

#include <zip.h>

#include "engine/io/files.h"
#include "engine/io/folders.h"

namespace quillmere::test {
namespace {

std::string LittleEndian(int value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

}  // namespace

std::string MakeWave(float seconds) {
    constexpr int kRate = 8000;
    const int frames = static_cast<int>(seconds * kRate);
    // The RIFF size counts what follows its own field: 36 bytes of header plus two for each frame.
    // Half a second gives 4000 frames, 8000 data bytes and a size of 8036.
    std::string file = "RIFF" + LittleEndian(36 + frames * 2, 4) + "WAVEfmt " +
                       LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(1, 2) +
                       LittleEndian(kRate, 4) + LittleEndian(kRate * 2, 4) + LittleEndian(2, 2) +
                       LittleEndian(16, 2) + "data" + LittleEndian(frames * 2, 4);
    for (int i = 0; i < frames; ++i) file += LittleEndian(8192, 2);
    return file;
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate) {
    engine::Folders scratch;
    const std::filesystem::path file = scratch.Root() / "sample.zip";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [path, bytes] : entries) {
        // The closing 0 leaves the bytes with the caller. libzip reads them in zip_close, so
        // `entries` must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    return engine::ReadFile(file);
}

}  // namespace quillmere::test
