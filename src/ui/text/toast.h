#pragma once

#include <string_view>

#include "core/scene/ui_control_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {

/// Shows a text, which may hold text keys, for the usual time.
inline void Toast(std::string_view text) {
    core::UIControlManager::Instance().ShowToast(TextTranslator::Translate(text));
}

}  // namespace quillmere::ui
