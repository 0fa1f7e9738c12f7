#pragma once

#include <memory>

#include "core/scene/popup_manager.h"
#include "records/content/lobby_data.h"

namespace quillmere::engine {
class Canvas;
}
namespace quillmere::records {
struct AttendanceGroupData;
}

namespace quillmere::popups {

/// Opens the popups that only the lobby has. The lobby's scene includes "popups/MainPopup".
///
/// Each popup registers itself beside its class with `Panel::Lobby`, is made here on first use,
/// and has its entry written in its own source file.
class MainPopup final : public core::PopupManager {
public:
    static void Describe(engine::Schema<MainPopup>& s);

    engine::Ref<core::UILayer> OpenNoticePopup();
    engine::Ref<core::UILayer> OpenResDeletePopup();
    void OpenTitleDetailPopup(const std::string& GroupName,
                              const records::List<records::TitleListData>& titleList);
    /// `callback` goes to the board, which answers YES once a reward was taken.
    void OpenAttendPopup(std::shared_ptr<records::AttendanceGroupData> AttendData, bool reward,
                         CALLBACK callback);
    void OpenRoulettePopup();
    engine::Ref<core::UILayer> OpenGemHistoryPopup();

    engine::Ref<engine::Object> PanelFor(core::Panel panel) const override;

private:
    void OnEnable() override;

    engine::Ref<engine::Canvas> mCanvas;
};

}  // namespace quillmere::popups
