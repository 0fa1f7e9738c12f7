#include <benchmark/benchmark.h>

#include <string>

#include "core/cipher/seekable_aes_stream.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

namespace quillmere {
namespace {

/// Reads a 32 MB file through the cipher in calls of the given size. The aim is 500 MB/s.
void SeekableCipherRead(benchmark::State& state) {
    constexpr std::int64_t kFileSize = 32 << 20;
    engine::Folders scratch;
    const std::filesystem::path file = scratch.Data() / "xml_story";
    engine::WriteFile(file, std::string(kFileSize, 'q'));

    core::SeekableAesStream stream(std::make_unique<engine::FileStream>(file), "password", "salt");
    std::string buffer(static_cast<std::size_t>(state.range(0)), '\0');
    for (auto _ : state) {
        stream.Seek(0);
        while (stream.Read(buffer) > 0) benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(SeekableCipherRead)->Arg(4 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere
