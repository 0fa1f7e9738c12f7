/*
 * Fills a popup with one box for each listed factor and brings the boxes up to date on request.
 * The popup creates the boxes and keeps them, and each box shares ownership of its table row, so a
 * refresh reads the row's present values without another lookup. A box picks its widget anew from
 * the row's type each time.
 */
#include "story/tables/widgets/popup_factor.h"

#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/widgets/story_factor_ui.h"

namespace quillmere::tables {

namespace {

bool IsListed(const StoryFactorTable& factor) {
    const bool deleted = engine::Contains(factor.name, "삭제");
    // A name containing "삭제", Korean for deletion, keeps a row out even when it is flagged
    // visible.
    return factor.isVisible == 1 && factor.visibleType != StoryFactorTable::kInfo && !deleted;
}

}  // namespace

QM_COMPONENT(FactorBox);
QM_COMPONENT(PopupFactor);

void FactorBox::Describe(engine::Schema<FactorBox>& s) {
    QM_FIELD(mFactorName);
    QM_FIELD(mNormalType);
    QM_FIELD(mProgressType);
}

void FactorBox::SetBox(std::shared_ptr<StoryFactorTable> factorTable) {
    mCurrentFactorTable = std::move(factorTable);
    mFactorName->SetText(mCurrentFactorTable->name);
    if (const auto widget = Widget()) {
        // This also gives the widget its row, from which the text colour in Refresh comes, so it
        // has to run first.
        widget->SetFactorImage(mCurrentFactorTable->idx);
        Refresh();
        widget->SetActive(true);
    }
}

void FactorBox::Refresh() {
    const auto widget = Widget();
    if (!widget) return;
    const StoryFactorTable& factor = *mCurrentFactorTable;
    widget->SetFactorText(widget == mProgressType ? factor.ProgressText() : factor.NormalText());
    widget->SetOthers(factor.Fraction(static_cast<float>(factor.value)));
}

engine::Ref<StoryFactorUI> FactorBox::Widget() const {
    if (!mCurrentFactorTable) return nullptr;
    if (mCurrentFactorTable->visibleType == StoryFactorTable::kProgress) return mProgressType;
    return mCurrentFactorTable->visibleType == StoryFactorTable::kNormal ? mNormalType : nullptr;
}

void PopupFactor::Describe(engine::Schema<PopupFactor>& s) {
    QM_FIELD(mContent);
}

// To be called once for a popup: boxes are appended, and earlier ones are not removed.
void PopupFactor::Initialize() {
    const int storyType = session::CacheDataManager::Instance().storyType;
    // Other story types get no boxes, which leaves Refresh with nothing to do.
    if (storyType != static_cast<int>(core::Enums::StoryType::MAIN)) return;
    for (const auto& factor : StoryFactorTableManager::Instance().storyFactorTableList()) {
        if (!IsListed(*factor)) continue;
        const auto box =
            engine::Instantiate("StoryUI/Popup_FactorBox", mContent)->GetComponent<FactorBox>();
        box->SetBox(factor);
        mFactorBoxes.push_back(box);
    }
}

void PopupFactor::Refresh() {
    for (const auto& box : mFactorBoxes) box->Refresh();
}

}  // namespace quillmere::tables
