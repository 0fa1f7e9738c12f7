/*
 * Fills a popup with one pooled row for each chapter that has route data, and holds the widget for
 * one character of an invitation list. The popup keeps two maps under the same chapter key, one
 * for the row component and one for its spawned object; adding, removing and clearing must change
 * both together. Init empties the list and rebuilds it through AddOrSet. The character widget
 * stands apart from this and keeps its name, numbers and invited state in its labels and toggle.
 */
#include "titlehome/invite/popup_invitation.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/util/object_pool.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/chapter_data.h"
#include "session/store.h"
#include "titlehome/reset/popup_reset_scenario.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

QM_COMPONENT(PopupInvitation);
QM_COMPONENT(InvitationItem);
QM_POPUP(PopupInvitation, "Popup_Invitation", "home/PopupInvitation", Panel::Home);

// ---- The chapter list

void PopupInvitation::Describe(Schema<PopupInvitation>& s) {
    s.Base<UILayer>();
    QM_FIELD(mItemPool);
    QM_FIELD(mItemRoot);
}

// Can be called again at any time to rebuild, since the old rows go back to the pool first.
// Chapters without route data get no row, so the chapter keys may have gaps.
void PopupInvitation::Init() {
    Clear();
    const auto& store = Store();
    const auto current = store.currentRouteData();
    for (const int chapter : store.chapterIndices()) {
        const int route = current && current->seqChapter == chapter ? current->seqRouteIndex : 0;
        if (auto entry = store.GetChapterRouteData(chapter, route)) AddOrSet(std::move(entry));
    }
}

void PopupInvitation::Clear() {
    mScenarioItems.clear();
    // The map is emptied before the first object is despawned, so the loop walks a private copy
    // and the member holds no returned object.
    for (const auto& [chapter, object] : std::exchange(mScenarioObjects, {})) {
        if (object) mItemPool->Despawn(object);
    }
}

// The entry must not be null. Its chapter is read before the pointer is moved into the row.
Ref<ResetScenarioItem> PopupInvitation::AddOrSet(Entry routeData) {
    const int chapter = routeData->seqChapter;
    // Replacing a row returns the earlier one, which would otherwise stay spawned and untracked.
    if (const auto earlier = mScenarioObjects.find(chapter); earlier != mScenarioObjects.end()) {
        if (earlier->second) mItemPool->Despawn(earlier->second);
    }
    const Ref<Object> object = mItemPool->Spawn(mItemRoot);
    const auto row = object->GetComponent<ResetScenarioItem>();
    row->SetData(std::move(routeData));
    mScenarioItems[chapter] = row;
    // The chapter number itself is the sibling index, so a row's place follows its chapter and not
    // the order of adding.
    object->SetSiblingIndex(chapter);
    mScenarioObjects[chapter] = object;
    return row;
}

void PopupInvitation::SetPlayingPoint(int index) {
    if (mScenarioItems.empty()) return;
    // The clamped index is then used as a chapter key: with five rows, 9 becomes 4 and -2 becomes
    // 0. If no row has that chapter, nothing is marked.
    const int key = std::clamp(index, 0, count() - 1);
    if (const auto row = Get(key)) row->SetIsPlayingPoint(true);
}

Ref<ResetScenarioItem> PopupInvitation::Get(int chapter) const {
    const auto found = mScenarioItems.find(chapter);
    return found == mScenarioItems.end() ? nullptr : found->second;
}

void PopupInvitation::Remove(int chapter) {
    if (!mScenarioItems.erase(chapter)) return;
    // Extracting takes the entry out of the second map and hands over the object in one step, so
    // both maps drop the chapter together.
    if (const auto object = mScenarioObjects.extract(chapter); object && object.mapped()) {
        mItemPool->Despawn(object.mapped());
    }
}

// ---- A character of an invitation list

void InvitationItem::Describe(Schema<InvitationItem>& s) {
    QM_FIELD(mToggleIsInvited);
    QM_FIELD(mTextCharacterName);
    QM_FIELD(mTextValue);
    QM_FIELD(mTextMaxValue);
}

// Joins all digits and ignores the rest: "1,250" gives 1250, "3/10" gives 310 and "-5" gives 5.
// Without digits, or with a number too large for int, the parse fails and the result is -1.
int DigitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() ? number : -1;
}

bool InvitationItem::isInvited() const {
    return mToggleIsInvited && mToggleIsInvited->IsOn();
}

void InvitationItem::SetIsInvited(bool invited) {
    if (mToggleIsInvited) mToggleIsInvited->SetIsOn(invited);
}

std::string InvitationItem::characterName() const {
    return mTextCharacterName ? mTextCharacterName->GetText() : "";
}

void InvitationItem::SetCharacterName(std::string_view name) {
    if (mTextCharacterName) mTextCharacterName->SetText(name);
}

// The label is the only store of the number, so it is parsed back from the text. A missing label
// reads as -1, and a negative value set before comes back without its sign.
int InvitationItem::value() const {
    return DigitsOf(mTextValue ? mTextValue->GetText() : "");
}

void InvitationItem::SetValue(int value) {
    if (mTextValue) mTextValue->SetText(std::to_string(value));
}

int InvitationItem::maxValue() const {
    return DigitsOf(mTextMaxValue ? mTextMaxValue->GetText() : "");
}

void InvitationItem::SetMaxValue(int value) {
    if (mTextMaxValue) mTextMaxValue->SetText(std::to_string(value));
}

}  // namespace quillmere::titlehome
