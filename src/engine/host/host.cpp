#include "engine/host/host.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <fstream>

#include "engine/base/strings.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

std::string ProcessorFact(std::string_view label) {
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(label)) return std::string(Trim(line.substr(line.find(':') + 1)));
    }
    return {};
}

}  // namespace

Host& Host::Current() {
    return World::Current().Get<Host>();
}

std::filesystem::path Host::ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

SystemLanguage Host::LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale || !*locale) continue;
        if (std::string_view(locale).starts_with("ko")) return SystemLanguage::Korean;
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
    return {.resident = residentPages * sysconf(_SC_PAGESIZE),
            .heapUsed = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            .heapReserved = static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

bool Host::OpenUrl(const std::string& url) {
    const std::string lower = ToLower(url);
    if (!lower.starts_with("http://") && !lower.starts_with("https://") &&
        !lower.starts_with("mailto:")) {
        LogWarning("refused to open an address that is neither a web page nor a mail");
        return false;
    }
    onOpenUrl.Invoke(url);
    return true;
}

}  // namespace quillmere::engine
