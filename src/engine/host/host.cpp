/*
 * Answers questions about the machine from `/proc`, `uname`, the heap's figures and SDL, and
 * carries out requests to open an address or save a picture. Saving and refusing happen at once,
 * but their callback waits in a spawned task for the next frame, so that it does not run inside
 * the caller's own call. Once `urlOpener` is set, it takes over the callback for addresses that
 * pass.
 */
#include "engine/host/host.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <fstream>

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/scene/task.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

std::string ProcessorFact(std::string_view label) {
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        // The file repeats its block for each processor, and the first match stands for them all.
        // From "cpu MHz : 2400.000" this gives "2400.000".
        if (line.starts_with(label)) return std::string(Trim(line.substr(line.find(':') + 1)));
    }
    return {};
}

std::optional<fs::path> AddToAlbum(const fs::path& gallery, std::string_view album,
                                   std::string_view fileName, std::string_view png) try {
    const fs::path wanted = FileIn(FileIn(gallery, album), fileName);
    fs::path file = wanted;
    // Names are built from `wanted`, not from the last try: cat.png, then cat-2.png, then
    // cat-3.png.
    for (int copy = 2; FileExists(file); ++copy) {
        file.replace_filename(
            fmt::format("{}-{}{}", wanted.stem().string(), copy, wanted.extension().string()));
    }
    WriteFile(file, png);
    return file;
} catch (const IoError& error) {
    LogWarning(error.what());
    return std::nullopt;
}

// Takes its arguments by value, as they have to last until the next frame. `done` must hold a
// function, for it is called untested.
Task<> Report(std::optional<fs::path> file, std::function<void(std::optional<fs::path>)> done) {
    co_await NextFrame();
    done(file);
}

}  // namespace

Host& Host::Current() {
    return World::Current().Get<Host>();
}

fs::path Host::ProgramFolder() {
    return fs::canonical("/proc/self/exe").parent_path();
}

SystemLanguage Host::LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale || !*locale) continue;
        if (std::string_view(locale).starts_with("ko")) return SystemLanguage::Korean;
        // The first variable that is set decides, even when it is not Korean: LC_ALL=en_US with
        // LANG=ko_KR gives English.
        break;
    }
    return SystemLanguage::English;
}

DeviceFacts Host::Facts() {
    utsname system{};
    uname(&system);
    return {.model = system.machine,
            .name = system.nodename,
            .operatingSystem = std::string(system.sysname) + " " + system.release,
            .osVersion = system.release,
            .processorType = ProcessorFact("model name"),
            .processorCount = SDL_GetCPUCount(),
            .processorMegahertz = std::atoi(ProcessorFact("cpu MHz").c_str()),
            .memoryMegabytes = SDL_GetSystemRAM()};
}

Battery Host::GetBattery() {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    const float level = percent < 0 ? -1 : static_cast<float>(percent) / 100;
    switch (state) {
        case SDL_POWERSTATE_ON_BATTERY: return {level, "Discharging"};
        case SDL_POWERSTATE_CHARGING: return {level, "Charging"};
        case SDL_POWERSTATE_CHARGED: return {level, "Full"};
        default: return {};
    }
}

MemoryUse Host::Memory() {
    std::int64_t totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    const auto heap = mallinfo2();
    // statm counts pages, so 2500 of them at 4096 bytes make 10,240,000. Blocks that malloc maps
    // one by one lie outside its arenas, so `hblkhd` is added to both heap figures.
    return {.resident = residentPages * sysconf(_SC_PAGESIZE),
            .heapUsed = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            .heapReserved = static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLower(address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void Host::OpenUrl(const std::string& url, std::function<void(bool)> done) {
    if (!done) done = [](bool) {};
    const bool mayOpen = IsWebAddress(url) || ToLower(url).starts_with("mailto:");
    if (!mayOpen) LogWarning("refused to open an address that is neither a web page nor a mail");
    if (mayOpen) onOpenUrl.Invoke(url);
    if (mayOpen && urlOpener) {
        urlOpener(url, std::move(done));
        return;
    }
    // The function and the flag are passed as arguments, not captured: a coroutine keeps its
    // parameters, while captures would die with this temporary lambda before the next frame.
    Spawn([](std::function<void(bool)> tell, bool opened) -> Task<> {
        co_await NextFrame();
        tell(opened);
    }(std::move(done), mayOpen));
}

void Host::SaveToGallery(std::string_view png, std::string_view album, std::string_view fileName,
                         std::function<void(std::optional<fs::path>)> done) const {
    const fs::path gallery =
        galleryFolder.empty() ? World::Current().Get<Folders>().Root() / "gallery" : galleryFolder;
    // The file is written before the task exists, so `png` need not outlive this call; only the
    // answer waits.
    Spawn(Report(AddToAlbum(gallery, album, fileName, png), std::move(done)));
}

}  // namespace quillmere::engine
