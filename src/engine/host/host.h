#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/system_language.h"

namespace quillmere::engine {

struct DeviceFacts {
    std::string model;
    std::string name;
    std::string type = "Desktop";
    std::string operatingSystem;
    std::string osVersion;
    /// The SDK level of a phone; 0 elsewhere.
    int apiLevel = 0;
    std::string processorType;
    int processorCount = 0;
    int processorMegahertz = 0;
    int memoryMegabytes = 0;
    /// 0 when the device does not tell.
    int graphicsMegabytes = 0;
    float dpi = 0;
};

struct Battery {
    /// From 0 to 1, or -1 without a battery.
    float level = -1;
    std::string status = "Unknown";
};

struct MemoryUse {
    std::int64_t resident = 0;
    std::int64_t heapUsed = 0;
    std::int64_t heapReserved = 0;
};

/// What the game asks of the device that it runs on. On its own it has no window: requests are
/// announced, and carried out by whoever listens.
/// Whether the address is a web page's, http or https in any case of letters: the only kind that an
/// address from the server may open.
bool IsWebAddress(std::string_view address);

class Host {
public:
    static Host& Current();
    /// The folder of the running program.
    static std::filesystem::path ProgramFolder();
    static SystemLanguage LocaleLanguage();

    static DeviceFacts Facts();
    static Battery GetBattery();
    static MemoryUse Memory();

    /// Hands an http, https or mailto address to the system, and returns at once; any other is
    /// refused, with a warning. `done`, if given, is called once, in a later frame, with whether
    /// the address was opened: false when it was refused, or the system has nothing that opens it,
    /// such as a mail address on a machine without a mail program.
    void OpenUrl(const std::string& url, std::function<void(bool)> done = {});
    void Vibrate() { onVibrate.Invoke(); }
    /// Adds a picture to an album, beside any of the same name. `done` is called once, in a later
    /// frame, with where it was saved, or with none.
    void SaveToGallery(std::string_view png, std::string_view album, std::string_view fileName,
                       std::function<void(std::optional<std::filesystem::path>)> done) const;

    SystemLanguage language = SystemLanguage::English;
    std::string appVersion = "1.0.0";
    int targetFrameRate = 60;
    int qualityLevel = 1;
    bool keepScreenAwake = false;
    /// Holds the albums. While it is empty they lie beside the game's other files.
    std::filesystem::path galleryFolder;

    Event<std::string> onOpenUrl;
    /// The system's own way of opening an address, which tells its second argument, once and in a
    /// later frame, whether anything answered. A run without one, such as a headless one, counts
    /// every address that it hands on as opened.
    std::function<void(const std::string&, std::function<void(bool)>)> urlOpener;
    Event<> onVibrate;
    /// The system is short of memory.
    Event<> onLowMemory;
};

}  // namespace quillmere::engine
