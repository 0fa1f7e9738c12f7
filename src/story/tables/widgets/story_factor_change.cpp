/*
 * Plays a notice for the terms of a factor equation, one at a time. Terms that hold no change are
 * dropped with a log line. For the others, the widget for the factor's kind is filled in, shown,
 * animated and hidden before the next term begins, so terms of one kind can share a widget.
 */
#include "story/tables/widgets/story_factor_change.h"

#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "story/tables/factors/factor_equation.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/widgets/story_factor_ui.h"
#include "ui/text/factor_text.h"

namespace quillmere::tables {

namespace {

/// Logs why a term is no change.
bool IsChange(const FactorTerm& term) {
    constexpr char kPlace[] = "StoryFactorChange : StartEventCoroutine";
    // The order matters: only the first failure is logged, and the later tests need what the
    // earlier ones establish.
    if (term.pieces < 2) {
        engine::LogError(
            engine::Format("{0} - splitCommand is invalid (size : {1})", kPlace, term.pieces));
    } else if (!term.index) {
        engine::LogError(engine::Format("{0} - failed to parse variableIndex", kPlace));
    } else if (!term.Change()) {
        // An unreadable amount is an error, while an amount of 0 is only noted; neither is shown.
        engine::LogError(engine::Format("{0} - failed to parse the amount", kPlace));
    } else if (term.Change() == 0) {
        engine::LogInfo("Factor value = 0");
    } else {
        return true;
    }
    return false;
}

}  // namespace

QM_COMPONENT(StoryFactorChange);

void StoryFactorChange::Describe(engine::Schema<StoryFactorChange>& s) {
    QM_FIELD(mStoryFactorUI);
}

bool StoryFactorChange::IsUseFactorChange(std::string_view factorData) {
    return StoryFactorTableManager::Instance().HasVisibleChange(factorData);
}

// `command` is taken by value, so the text lives in the coroutine across the waits below.
engine::Task<> StoryFactorChange::StartEventCoroutine(std::string command, int animationType) {
    for (const FactorTerm& term : ReadFactorEquation(command)) {
        const auto widget = IsChange(term) ? PrepareWidget(term) : nullptr;
        if (!widget) continue;
        widget->SetActive(true);
        co_await widget->FactorChangeAnimation(animationType, *term.Change());
        ResetObj();
    }
}

engine::Ref<StoryFactorUI> StoryFactorChange::PrepareWidget(const FactorTerm& term) const {
    const auto factor = StoryFactorTableManager::Instance().GetStoryFactorTable(*term.index);
    // `visibleType` serves as an index, so values outside the list are turned away before it is
    // used.
    if (!factor || factor->visibleType < 0 || factor->visibleType >= std::ssize(mStoryFactorUI)) {
        return nullptr;
    }
    const auto widget = mStoryFactorUI[factor->visibleType];
    // This fails for a factor that is not visible. It must come before SetFactorText, which takes
    // its colour from the row stored here.
    if (!widget || !widget->SetFactorImage(factor->idx)) return nullptr;

    if (factor->visibleType == StoryFactorTable::kProgress) {
        widget->SetFactorText(factor->ProgressText());
    } else if (factor->visibleType == StoryFactorTable::kNormal) {
        const auto change = term.Change();
        widget->SetFactorText(change ? ui::FactorChangeText(*change, factor->maxValue, true)
                                     : engine::Format(" {0} {1}", term.sign, term.amount));
    }
    return widget;
}

void StoryFactorChange::ResetObj() {
    // Hides the whole list, not just the last widget shown, so OnCreate can use it for the
    // starting state.
    for (const auto& widget : mStoryFactorUI) {
        if (widget) widget->SetActive(false);
    }
}

}  // namespace quillmere::tables
