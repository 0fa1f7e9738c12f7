/*
 * Lists a title's endings as rows that unfold to show a summary, and tells the player how to reach
 * a locked one. Each showing fills rows from the server data, taking them from a pool and cloning
 * the template when the pool is empty. Hiding the popup puts the rows back and clears the counts,
 * so the two steps must stay paired.
 */
#include "popups/events/ending_collection.h"

#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/unfolding.h"
#include "session/older/server_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(EndingCollectionItem);
QM_COMPONENT(PopupEndingCollection);
QM_POPUP(PopupEndingCollection, "Popup_EndingCollection", "popups/EndingCollection", Panel::Safe);

// ---- A row

void EndingCollectionItem::Describe(Schema<EndingCollectionItem>& s) {
    QM_FIELD(_easeType);
    QM_FIELD(_duration);
    QM_FIELD(_tgDetail);
    QM_FIELD(_pnContent);
    QM_FIELD(_pnDescription);
    QM_FIELD(_lbTitle);
    QM_FIELD(_lbDesciption);
}

// Caches the lock toggle, which sits on the row's own object, and the fitter of the content that
// OnDetail passes on. Until this has run, SetData cannot record a lock and isLocked answers false.
void EndingCollectionItem::OnCreate() {
    _tgLock = GetComponent<Toggle>();
    _contentFitter = _pnContent->GetComponent<ContentSizeFitter>();
    _tgDetail->onValueChanged.Add(*this, [this](bool open) { OnDetail(open); });
    Layout::MarkDirty(GetObject());
}

void EndingCollectionItem::SetData(const records::UserEndListData::EndingData& data) {
    _lbTitle->SetText(data.name);
    _lbDesciption->SetText(data.summary);
    _adviceDescription = data.adviceDescription;
    // An end date before 1970 means not reached: year 1 locks the row, 2024 does not. The toggle
    // is set without notice because this is filling in data, not a tap.
    if (_tgLock) _tgLock->SetIsOnWithoutNotify(data.endDateTime.Year() < 1970);
}

// A row without a lock toggle counts as reached.
bool EndingCollectionItem::isLocked() const {
    return _tgLock && _tgLock->IsOn();
}

void EndingCollectionItem::Close() {
    // Goes through the toggle rather than calling OnDetail, so that the toggle and the panel
    // cannot disagree when the row is used again.
    _tgDetail->SetIsOn(false);
}

void EndingCollectionItem::OnDetail(bool open) {
    Unfold(*this,
           {.body = _pnContent,
            .text = _pnDescription,
            .fitter = _contentFitter,
            .scaleClose = _scaleClose,
            .scaleOpen = _scaleOpen,
            .duration = _duration,
            .ease = _easeType},
           open);
}

// ---- The list

void PopupEndingCollection::Describe(Schema<PopupEndingCollection>& s) {
    QM_FIELD(_pnItemRoot);
    QM_FIELD(_orgItem);
    QM_METHOD(ShowNotArchievedMessage);
}

void PopupEndingCollection::OnCreate() {
    _orgItem->SetActive(false);
}

// Reuses rows before cloning: after a showing of five endings, one of seven takes five from the
// pool and clones two.
void PopupEndingCollection::OnEnable() {
    for (const auto& ending : session::ServerDataManager::Instance().mUserEndListData) {
        if (!ending) continue;
        Ref<EndingCollectionItem> row;
        if (!_itemPool.empty()) {
            row = _itemPool.front();
            _itemPool.pop_front();
        } else {
            row = _orgItem->Clone(_pnItemRoot)->GetComponent<EndingCollectionItem>();
        }
        row->GetObject().SetActive(true);
        row->GetTransform().SetLocalPosition({0, 0});
        row->SetData(*ending);
        // A reused row keeps its old place under the root. After showings of five and then three
        // endings the pool starts with the fourth row, so moving each row to the end is what keeps
        // the data's order.
        row->GetObject().SetAsLastSibling();
        _itemList.push_back(row);
        ++_totalCount;
        // The lock is known only after SetData above.
        if (!row->isLocked()) ++_archievedCount;
    }
}

void PopupEndingCollection::OnDisable() {
    for (const auto& row : std::exchange(_itemList, {})) {
        if (!row) continue;
        _itemPool.push_back(row);
        row->GetObject().SetActive(false);
        row->Close();
    }
    // OnEnable adds to these counts, so without the reset a second showing of five endings would
    // report ten.
    _archievedCount = 0;
    _totalCount = 0;
}

// Destroys shown and pooled rows alike, as the popup may go while either list holds some.
void PopupEndingCollection::OnDestroy() {
    for (const auto& row : _itemList) {
        if (row) row->GetObject().Destroy();
    }
    for (const auto& row : _itemPool) {
        if (row) row->GetObject().Destroy();
    }
    _itemList.clear();
    _itemPool.clear();
}

void PopupEndingCollection::ShowNotArchievedMessage(Ref<EndingCollectionItem> item) {
    if (!item) {
        core::Debug::LogError("PopupEndingCollection : ShowNotArchievedMessage - item is null");
        return;
    }
    std::string text = ui::TextTranslator::Translate("{branchview_not_achieved_ending}");
    // The hint goes on a line of its own, and is left out when the ending has none.
    if (!item->adviceDescription().empty()) text += "\n" + item->adviceDescription();
    core::UIControlManager::Instance().ShowToast(text);
}

}  // namespace quillmere::popups
