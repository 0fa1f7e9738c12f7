/*
 * Fills the progress popup of the current title: one pooled row for each category, a story gauge,
 * a tip and a date button. Init releases the old rows and builds new ones from the cached
 * definitions. While enabled, a row listens to the user's unique factors and the story factors,
 * and a change makes it add up its group again and redraw.
 */
#include "titlehome/progress/popup_progress.h"

#include "core/debug.h"
#include "core/util/object_pool.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "titlehome/dressroom.h"
#include "titlehome/factor_values.h"
#include "titlehome/progress/status_display.h"
#include "ui/text/text_translator.h"

namespace quillmere::titlehome {

using namespace engine;
using session::AssetManager;
using session::CacheDataManager;

namespace {

// The title's own plate comes first, then the built-in one of the same name; an empty name means
// no plate.
std::shared_ptr<Sprite> FindPlate(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto plate = AssetManager::Instance().getObject<Sprite>(name)) return plate;
    Debug::Log("ProgressItem : 타이틀용 플레이트가 없습니다. 공용 플레이트를 사용합니다. (" + name +
               ")");
    return Assets::Current().BuiltIn().Load<Sprite>("title0/image_title0_ui/ui/Progress/" + name);
}

}  // namespace

QM_COMPONENT(ProgressItem);

void ProgressItem::Describe(Schema<ProgressItem>& s) {
    QM_FIELD(mThumbnail);
    QM_FIELD(mMilestonePlate);
    QM_FIELD(mProgress);
}

void ProgressItem::OnEnable() {
    // Takes any arguments, so that one callback fits both subscriptions.
    const auto redraw = [this](const auto&...) { refresh(); };
    mUniqueFactorDisposable =
        CacheDataManager::Instance().userData()->Subscribe(*this, {.uniqueFactorObserver = redraw});
    mStoryFactorDisposable = tables::StoryFactorTableManager::Instance().Subscribe(*this, redraw);
}

void ProgressItem::OnDisable() {
    mUniqueFactorDisposable.Dispose();
    mStoryFactorDisposable.Dispose();
}

// Compares pointers, so a definition changed in place does not redraw. Null clears the data but
// leaves the last picture, since refresh returns at once.
void ProgressItem::SetData(Definition data) {
    if (std::exchange(mData, data) != data) refresh();
}

void ProgressItem::refresh() {
    if (!mData) return;
    int value = 0;
    for (const auto& member : mData->factorGroup) value += TotalFactorValue(member->id);

    if (mThumbnail) mThumbnail->SetSprite(AssetManager::Instance().getSprite(mData->thumbnail));
    if (mProgress) {
        mProgress->SetLabel(mData->progress);
        mProgress->SetValues(0, mData->progress, value, 0, mData->valueMax, true);
    }
    if (mMilestonePlate) ShowPlate(mData->GetPlate(MilestoneFor(*mData, value)));
}

// With 0 at index 0 and thresholds 10, 20 and 15 after it, a value of 25 gives milestone 2,
// because 15 is below 20 and ends the list. A value equal to a threshold reaches it; a value of 5
// gives kNoMilestone.
int ProgressItem::MilestoneFor(const records::TitleCharacterProgressData& gauge, int value) {
    int reached = kNoMilestone;
    for (int index = 1; index <= gauge.valueCount(); ++index) {
        const int threshold = gauge.GetValue(index);
        if (threshold > value || threshold < gauge.GetValue(index - 1)) break;
        reached = index;
    }
    return reached;
}

void ProgressItem::ShowPlate(const std::string& name) {
    const auto plate = FindPlate(name);
    mMilestonePlate->ShowPicture(plate, NoPicture::None);
    if (plate) mMilestonePlate->SetNativeSize();
}

QM_COMPONENT(PopupProgress);

// Init comes first, so that the popup does not open with the rows of an earlier visit.
void Dressroom::OpenProgress() {
    mPopupProgress->Init();
    mPopupProgress->SetActive(true);
}

void PopupProgress::Describe(Schema<PopupProgress>& s) {
    s.Base<UILayer>();
    QM_FIELD(mItemPool);
    QM_FIELD(mItemRoot);
    QM_FIELD(mStoryStatus);
    QM_FIELD(mTip);
    QM_FIELD(mToggleTip);
    QM_FIELD(mBtnDate);
}

void PopupProgress::Init() {
    const auto& store = CacheDataManager::Instance();
    Clear();
    for (const auto& [tid, definition] : store.GetAllProgressData()) AddOrSet(definition);

    const auto route = store.GetCurrentChapterRouteData();
    const auto title = store.currentTitleData();
    // The rows are already built here; without a route or a title, the story gauge, tip and date
    // button keep what they had.
    if (!route || !title) return;
    // The chapters read of those open, as the library's gauge counts them: one of three read is a
    // third, and the last chapter counts once it is ended, not as soon as it is reached.
    mStoryStatus->SetValues(0, ui::TextTranslator::Translate("{UI_PROGRESS_SCENARIO_TITLE}"),
                            title->ChaptersRead(), 0, title->possible_play, true);
    SetTip(store.GetLocalizationData(title->localization_progress_tip));
    if (mBtnDate) mBtnDate->SetActive(title->hasDate);
}

void PopupProgress::Clear() {
    for (const auto& [category, row] : std::exchange(mItems, {})) Release(*row);
}

// A second definition of a category replaces the row of the first. The category is read before the
// definition is moved from.
void PopupProgress::AddOrSet(ProgressItem::Definition definition) {
    const int category = definition->category;
    Remove(category);
    const auto row = mItemPool->Spawn(mItemRoot)->GetComponent<ProgressItem>();
    row->SetData(std::move(definition));
    row->GetObject().SetSiblingIndex(category);
    mItems[category] = row;
}

void PopupProgress::Remove(int category) {
    // An unknown category gives an empty node, and nothing happens.
    if (const auto entry = mItems.extract(category)) Release(*entry.mapped());
}

void PopupProgress::Release(ProgressItem& row) {
    // A pooled row must forget its definition: if it were spawned again for the same one, SetData
    // would see no change and skip the redraw.
    row.SetData(nullptr);
    mItemPool->Despawn(row.GetObject());
}

std::string PopupProgress::tip() const {
    return mTip ? mTip->GetText() : "";
}

void PopupProgress::SetTip(std::string_view text) {
    if (mTip) mTip->SetText(text);
    // An empty tip switches the toggle off.
    if (mToggleTip) mToggleTip->SetIsOn(!text.empty());
}

}  // namespace quillmere::titlehome
