#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/prefs/prefs.h"
#include "core/scene/bc_scene_manager.h"
#include "core/scene/ui_layer.h"
#include "popups/base_popup_manager.h"
#include "tools/drive/driver.h"

/// The road from launch to the lobby, for tests and benchmarks that drive the game themselves.
namespace quillmere::test {

inline const drive::Target kQuestionYes{"Popup_Basic/Panel/Box/Buttons/btnYes"};
inline const drive::Target kQuestionNo{"Popup_Basic/Panel/Box/Buttons/btnNo"};
inline const drive::Target kErrorOk{"Popup_ErrorMes/Panel/Box/Buttons/btnYes"};
inline const drive::Target kGuestSignIn{"btnGuest"};
inline const drive::Target kConsentYes{"Popup_Migration/Panel/Box/Buttons/btnYes"};
inline const drive::Target kConsentNo{"Popup_Migration/Panel/Box/Buttons/btnNo"};
inline const drive::Target kConsentResultOk{"Popup_MigrationResult/Panel/Box/Buttons/btnYes"};
inline const drive::Target kDownloadYes{"Popup_SizeMes/Panel/Box/Buttons/btnYes"};
inline const drive::Target kDownloadNo{"Popup_SizeMes/Panel/Box/Buttons/btnNo"};

/// The game with the developer's tools, whose server also lets a chapter end at any line.
inline drive::DriverOptions DevelopmentOptions() {
    drive::DriverOptions options;
    options.qa = true;
    return options;
}

/// A screen that the game is played on: its size, what a notch and a gesture bar cover of it, top
/// and bottom, and its language.
struct Screen {
    int width = 720, height = 1280;
    int top = 0, bottom = 0;
    std::string language = "en";

    auto operator<=>(const Screen&) const = default;
};

/// Every screen that the journeys of `folder` play on, as their flags name them. A journey that
/// names no size plays on 720x1280, and one that names no language in English, as the driver does.
inline std::vector<Screen> JourneyScreens(const std::filesystem::path& folder = "tests/journeys") {
    const auto pair = [](const std::string& text, char separator, int& first, int& second) {
        const auto at = text.find(separator);
        first = std::stoi(text.substr(0, at));
        second = std::stoi(text.substr(at + 1));
    };
    std::set<Screen> screens;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".journey") continue;
        std::ifstream journey(entry.path());
        Screen screen;
        for (std::string line; std::getline(journey, line);) {
            std::istringstream words(line);
            std::string word, value;
            if (!(words >> word) || word != "flags") continue;
            while (words >> word) {
                if (word == "--lang" && words >> value) screen.language = value;
                if (word == "--size" && words >> value) {
                    pair(value, 'x', screen.width, screen.height);
                }
                if (word == "--safe-area" && words >> value) {
                    pair(value, ',', screen.top, screen.bottom);
                }
            }
        }
        screens.insert(screen);
    }
    return {screens.begin(), screens.end()};
}

/// The screens of the journeys, each a test of its own where a test takes them all.
inline const std::vector<Screen> kScreens = JourneyScreens();

/// The game on that screen, in that language.
inline drive::DriverOptions OptionsOn(const Screen& screen) {
    drive::DriverOptions options;
    options.language = screen.language;
    options.size = glm::ivec2(screen.width, screen.height);
    options.unsafeMargins = {screen.top, screen.bottom};
    return options;
}

/// A parameterised test's name for the screen it runs on, "720x1600_ko", or "720x1600_88_48_ko"
/// beneath a notch.
inline std::string ScreenName(const Screen& screen) {
    std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "_";
    if (screen.top != 0 || screen.bottom != 0) {
        name += std::to_string(screen.top) + "_" + std::to_string(screen.bottom) + "_";
    }
    return name + screen.language;
}

inline bool Shows(const drive::Target& target) {
    return !drive::Find(target).empty();
}

/// Whether a visible label has this text.
inline bool Says(std::string text) {
    return Shows({std::move(text), true});
}

inline bool IsOnScene(std::string_view name) {
    const auto& stack = core::BCSceneManager::Instance();
    return stack.GetSceneName() == name && !stack.IsChanging();
}

inline void AwaitScene(drive::Driver& driver, std::string_view name) {
    driver.WaitUntil([&] { return IsOnScene(name); }, name);
}

/// Leaves a title's home with the back key, says yes to the question, and waits in the lobby.
inline void LeaveHomeForLobby(drive::Driver& driver) {
    driver.Back();
    driver.Tap(kQuestionYes);
    AwaitScene(driver, "Scene_Main");
    driver.RunFor(2);
}

/// Agrees to whatever the start asks until the lobby is open, and counts the errors that it closed.
inline int AgreeUntilLobby(drive::Driver& driver) {
    const drive::Target* const buttons[] = {&kErrorOk, &kQuestionYes, &kGuestSignIn, &kConsentYes,
                                            &kConsentResultOk};
    constexpr int kMostTaps = 12;
    int errors = 0;
    for (int taps = 0; taps < kMostTaps; ++taps) {
        const drive::Target* due = nullptr;
        driver.WaitUntil(
            [&] {
                for (const drive::Target* button : buttons) {
                    if (!due && Shows(*button)) due = button;
                }
                return due || IsOnScene("Scene_Main");
            },
            "a question or the lobby");
        if (IsOnScene("Scene_Main")) return errors;
        errors += due == &kErrorOk;
        driver.Tap(*due);
    }
    throw drive::Failure("the start keeps asking");
}

/// From the first launch to a lobby without popups.
inline void ReachQuietLobby(drive::Driver& driver) {
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
    AgreeUntilLobby(driver);
    driver.RunFor(3);
    popups::BasePopupManager::Instance().CloseAllPopup();
    // The lobby's own popup of the start: the Korean service opens the day's attendance by itself.
    if (const auto board = engine::FindObject("Popup_Attend"); board && board->IsActive()) {
        board->GetComponent<core::UILayer>()->OnClickBtClose();
        driver.RunFor(0.5f);
    }
}

/// Waits until `arrived`, and agrees to a title's download if that is asked on the way.
inline void DownloadUntil(drive::Driver& driver, const std::function<bool()>& arrived,
                          std::string_view what) {
    driver.WaitUntil([&] { return arrived() || Shows(kDownloadYes); }, what);
    if (!arrived()) driver.Tap(kDownloadYes);
    driver.WaitUntil(arrived, what);
}

}  // namespace quillmere::test
