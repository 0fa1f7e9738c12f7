#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "story/classic/overlays/popup_back_log.h"

namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

/// The steps that text boxes and narrations share.
namespace quillmere::action::story_text {

using LogType = classic::PopupBackLog::LogType;

/// Gives the label its text with no character showing.
void Prepare(ui::TextEx& label, std::string text);
/// Types the prepared text at the story's pace. A hidden label is not typed.
engine::Task<> Type(engine::Ref<ui::TextEx> label);
/// Until the box has reached its size.
engine::Task<> Settle(engine::Ref<ui::AnimatedContentSizeFitter> fitter);
/// A line with a speaker's name carries the colour of that speaker's name plate.
void WriteBackLog(LogType type, std::string script, std::string name = {},
                  std::optional<engine::Color> nameColor = {});

}  // namespace quillmere::action::story_text
