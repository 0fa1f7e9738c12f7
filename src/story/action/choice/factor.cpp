/*
 * Turns a choice's factor equation into texts to show, and plays them on an on-screen indicator.
 * ReadFactorChanges() keeps the terms that resolve to a known factor, each paired with its text.
 * For each one, a Factor gets its picture and colour from SetFactorImage() and then runs
 * FactorChangeAnimation().
 */
#include "story/action/choice/factor.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/factors/factor_equation.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "ui/text/factor_text.h"

namespace quillmere::action {

using session::CacheDataManager;
using tables::StoryFactorTableManager;

// Changes come back in the order of the equation, and a factor named twice gives two entries. The
// component and routine names serve only the error logs. A bad term is logged and skipped without
// stopping the rest.
std::vector<FactorChange> ReadFactorChanges(std::string_view equation, std::string_view component,
                                            std::string_view routine) {
    std::vector<FactorChange> changes;
    if (equation.empty()) return changes;
    for (const tables::FactorTerm& term : tables::ReadFactorEquation(equation)) {
        if (term.pieces < 2) {
            Debug::LogErrorFormat("{0} : {1} - splitCommand is invalid (size : {2})", component,
                                  routine, term.pieces);
        } else if (!term.index) {
            Debug::LogErrorFormat("{0} : {1} - failed to parse variableIndex", component, routine);
        } else if (term.Change() == 0) {
            // Only a readable amount of zero lands here. An unreadable one is an empty optional,
            // which does not equal 0, and goes on to the raw text below: sign "+" with amount "x"
            // gives " + x".
            Debug::Log("Factor value = 0");
        } else if (auto factor = CacheDataManager::Instance().GetUniqueFactorByLink(*term.index)) {
            const auto change = term.Change();
            changes.push_back({factor, change
                                           ? ui::FactorChangeText(*change, factor->maxValue, true)
                                           : engine::Format(" {0} {1}", term.sign, term.amount)});
        }
    }
    return changes;
}

QM_COMPONENT(Factor);

void Factor::Describe(engine::Schema<Factor>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mUIImg);
    QM_FIELD(mText);
    QM_FIELD(mViewFactorTime);
}

// The argument's type picks the lookup: an int is a table index, a std::int64_t a cached factor's
// id. A missing or invisible row leaves the indicator as it was.
void Factor::SetFactorImage(int factorIdx) {
    const auto row = StoryFactorTableManager::Instance().GetStoryFactorTable(factorIdx);
    if (!row || row->isVisible != 1) return;
    ShowPicture(row->vcUIFileName);
    mText->SetColor(UGUIUtil::HexToColor(row->vcTextColor));
}

void Factor::SetFactorImage(std::int64_t factorTid) {
    const auto factor = CacheDataManager::Instance().GetUniqueFactor(factorTid);
    if (!factor) return;
    ShowPicture(factor->factorImage);
    // The picture comes from the cached factor, but the colour needs the linked table row; without
    // one the text keeps its present colour.
    const auto row =
        StoryFactorTableManager::Instance().GetStoryFactorTable(factor->linkToolFactorId);
    if (row) mText->SetColor(UGUIUtil::HexToColor(row->vcTextColor));
}

void Factor::ShowPicture(const std::string& spriteName) {
    // One indicator shows every factor of a choice in turn: a factor that names no picture shows
    // the template's, not the last factor's.
    const auto sprite =
        spriteName.empty() ? nullptr : session::AssetManager::Instance().getSprite(spriteName);
    mUIImg->ShowPicture(
        sprite, engine::NoPicture::Own,
        sprite && sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple);
}

// Returns only after the end clip, so a caller that awaits it can reuse the indicator for the next
// factor.
engine::Task<> Factor::FactorChangeAnimation(std::string factorValue) {
    mText->SetText(factorValue);
    mAnim->SetTrigger("Start");
    co_await mAnim->Finished();
    co_await engine::Seconds(mViewFactorTime);
    mAnim->SetTrigger("End");
    co_await mAnim->Finished();
}

}  // namespace quillmere::action
