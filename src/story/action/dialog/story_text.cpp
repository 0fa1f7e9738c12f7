/*
 * Small steps from which the text boxes build a line: Prepare sets the hidden text, Type reveals
 * it, Settle waits for the box's size, and WriteBackLog enters the line in the log popup.
 */
#include "story/action/dialog/story_text.h"

#include "story/action/ui/game_ui_manager.h"
#include "story/classic/story_data.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::action::story_text {

void Prepare(ui::TextEx& label, std::string text) {
    label.SetText(std::move(text));
    label.SetVisibleTextLength(0);
}

engine::Task<> Type(engine::Ref<ui::TextEx> label) {
    if (label->IsActive()) co_await label->AnimateType(*classic::StoryData::TypingSecond);
}

// A fitter that is already done ends this at once, without a frame passing.
engine::Task<> Settle(engine::Ref<ui::AnimatedContentSizeFitter> fitter) {
    while (!fitter->isAnimationComplete()) co_await engine::NextFrame();
}

void WriteBackLog(LogType type, std::string script, std::string name,
                  std::optional<engine::Color> nameColor) {
    GameUIManager::Instance().mPopupBackLog->CreateLog(
        type, {.script = std::move(script), .name = std::move(name), .nameColor = nameColor});
}

}  // namespace quillmere::action::story_text
