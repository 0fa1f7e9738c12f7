/*
 * Reads a 32 MB file repeatedly through the decrypting stream and reports the speed by the main
 * thread's CPU time.
 */
#include <string>

#include "bench/bench.h"
#include "bench/measure.h"
#include "core/cipher/seekable_aes_stream.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

namespace quillmere::bench {
namespace {

/// The calls are as small as those of the bundle reader.
void ReadThroughCipher() {
    constexpr int kMegabytes = 32;
    engine::Folders scratch;
    const std::filesystem::path file = scratch.Data() / "xml_story";
    engine::WriteFile(file, std::string(kMegabytes * 1'000'000, 'q'));

    core::SeekableAesStream stream(std::make_unique<engine::FileStream>(file), "password", "salt");
    std::string buffer(4 << 10, '\0');
    const Times pass = TimeEach(5, [&] {
        // Each pass must start at the beginning again, since the one before it left the stream at
        // its end.
        stream.Seek(0);
        while (stream.Read(buffer) > 0) {
        }
    });
    // A pass of 64 ms makes 32 / 0.064, which is 500 MB/s.
    Report("a file through the seekable cipher, 4 KiB at a time",
           kMegabytes / (pass.mainThread / 1000), AtLeast(500, "MB/s"));
}

const Benchmark kRead("cipher.read", 3, ReadThroughCipher);

}  // namespace
}  // namespace quillmere::bench
