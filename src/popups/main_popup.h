#pragma once

#include "core/scene/popup_manager.h"
#include "records/content/lobby_data.h"

namespace quillmere::engine {
class Canvas;
}

namespace quillmere::popups {

/// Opens the popups that only the lobby has. The lobby's scene includes "popups/MainPopup".
class MainPopup final : public core::PopupManager {
public:
    static void Describe(engine::Schema<MainPopup>& s);

    void OpenNoticePopup() { OpenPopup(Popup_Notice); }
    void OpenResDeletePopup() { OpenPopup(Popup_ResDelete); }
    void OpenTitleDetailPopup(const std::string& GroupName,
                              const records::List<records::TitleListData>& titleList);

    // Popups that this client lacks.
    void OpenAttendPopup(CALLBACK callback);
    void OpenRoulettePopup();
    void OpenGemHistoryPopup();

private:
    void OnEnable() override;

    engine::Ref<engine::Canvas> mCanvas;
    engine::Ref<engine::Object> Popup_Notice;
    engine::Ref<engine::Object> Popup_ResDelete;
    engine::Ref<engine::Object> Popup_TitleDetail;
};

}  // namespace quillmere::popups
