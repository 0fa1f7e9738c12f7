#pragma once

#include "core/scene/bc_scene_manager.h"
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

inline bool Shows(const drive::Target& target) {
    return !drive::Find(target).empty();
}

inline bool IsOnScene(std::string_view name) {
    const auto& stack = core::BCSceneManager::Instance();
    return stack.GetSceneName() == name && !stack.IsChanging();
}

inline void AwaitScene(drive::Driver& driver, std::string_view name) {
    driver.WaitUntil([&] { return IsOnScene(name); }, name);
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

}  // namespace quillmere::test
