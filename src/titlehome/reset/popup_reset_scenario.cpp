/*
 * Builds a popup list of a title's chapters and sends the player back to the one pressed. Init()
 * turns the session store's chapters into pooled rows, each of which paints itself from its entry
 * in refresh(), then selects and scrolls to the chapter being played. A press runs from
 * OnResetScenario() through ResetTo(), which asks and shows the video, to JumpTo(), which moves
 * the player on the server, drops the saved place, reloads the user data and calls Init() again.
 * mScenarioItems and mScenarioObjects share the chapter number as key and must change together.
 */
#include "titlehome/reset/popup_reset_scenario.h"

#include <algorithm>
#include <cctype>

#include "core/debug.h"
#include "core/util/object_pool.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/chapter_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "story/action/data_game_storage.h"
#include "story/classic/scene_story.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/dressroom.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::titlehome {

using namespace engine;
using popups::BasePopupManager;
using session::Store;

namespace {

// A toggle that is not wired reads as off, so the row's flags need no checks of their own.
bool IsOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

void Switch(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

std::string TextOf(const Ref<Text>& text) {
    return text ? text->GetText() : "";
}

}  // namespace

QM_COMPONENT(ResetScenarioItem);

void ResetScenarioItem::Describe(Schema<ResetScenarioItem>& s) {
    QM_FIELD(mToggleUnlock);
    QM_FIELD(mToggleSelect);
    QM_FIELD(mToggleBranchTag);
    QM_FIELD(mTogglePlayingTag);
    QM_FIELD(mTextChapter);
    QM_FIELD(mTextTitle);
    QM_FIELD(mTextDescription);
    QM_FIELD(mSelectionColor);
    QM_FIELD(mDeselectionColor);
}

void ResetScenarioItem::OnCreate() {
    if (mToggleSelect) {
        mToggleSelect->onValueChanged.Add(*this, [this](bool on) { ShowSelection(on); });
    }
    // The listener hears only later changes, so the colours for the state the row starts in are
    // set here.
    ShowSelection(isSelected());
}

void ResetScenarioItem::ShowSelection(bool selected) {
    const Color color = selected ? mSelectionColor : mDeselectionColor;
    if (mTextTitle) mTextTitle->SetColor(color);
    if (mTextChapter) mTextChapter->SetColor(color);
}

bool ResetScenarioItem::isUnlocked() const {
    return IsOn(mToggleUnlock);
}
void ResetScenarioItem::SetIsUnlocked(bool on) {
    Switch(mToggleUnlock, on);
}
bool ResetScenarioItem::isSelected() const {
    return IsOn(mToggleSelect);
}
void ResetScenarioItem::SetIsSelected(bool on) {
    Switch(mToggleSelect, on);
}
bool ResetScenarioItem::isBranchPoint() const {
    return IsOn(mToggleBranchTag);
}
void ResetScenarioItem::SetIsBranchPoint(bool on) {
    Switch(mToggleBranchTag, on);
}
bool ResetScenarioItem::isPlayingPoint() const {
    return IsOn(mTogglePlayingTag);
}
void ResetScenarioItem::SetIsPlayingPoint(bool on) {
    Switch(mTogglePlayingTag, on);
}

// Joins every digit in the text, wherever it stands: a text with "Episode 12" gives 12, and one
// with "1-2" would also give 12. The wording around the number may therefore change with the
// language, but must not bring digits of its own.
int ResetScenarioItem::chapter() const {
    std::string digits;
    for (const char c : TextOf(mTextChapter)) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

// A row names its chapter as an episode; the lobby's "up to episode" line would misread here.
void ResetScenarioItem::SetChapter(int number) {
    if (mTextChapter) mTextChapter->SetText(ui::Phrase("{UI_LOBBY_EPISODE_INFO_DESC}", number));
}

std::string ResetScenarioItem::title() const {
    return TextOf(mTextTitle);
}
void ResetScenarioItem::SetTitle(std::string_view text) {
    if (mTextTitle) mTextTitle->SetText(text);
}
std::string ResetScenarioItem::description() const {
    return TextOf(mTextDescription);
}
void ResetScenarioItem::SetDescription(std::string_view text) {
    if (mTextDescription) mTextDescription->SetText(text);
}

void ResetScenarioItem::SetData(Entry data) {
    mData = std::move(data);
    // Null empties the row without repainting it, which is how Release() uses it. refresh() reads
    // mData unchecked, and its try block would not catch a null pointer.
    if (mData) refresh();
}

void ResetScenarioItem::refresh() {
    try {
        const auto current = Store().currentRouteData();
        // With no current route the reached chapter counts as 0, so chapters from 1 up stay
        // locked. With 5 reached, chapter 3 is unlocked, 5 is unlocked and marked as playing, and
        // 6 is locked.
        const int reached = current ? current->seqChapter : 0;
        const int number = mData->seqChapter;
        SetIsUnlocked(reached >= number);
        SetIsBranchPoint(Store().HasBranchPoint(number));
        SetIsPlayingPoint(reached == number);
        // Reads the toggle set above, not the comparison. A locked row stops here and its texts
        // are left untouched; so does a row without an unlock toggle.
        if (!isUnlocked()) return;
        SetChapter(number);
        SetTitle(mData->title);
        SetDescription(mData->summary);
    } catch (const std::exception& error) {
        Debug::Log(std::string("ResetScenarioItem : ") + error.what());
    }
}

QM_COMPONENT(PopupResetScenario);
QM_POPUP(PopupResetScenario, "Popup_ResetScenario", "home/PopupResetScenario", Panel::Home);

// Init() comes before SetActive(): for a popup that is still hidden it can only note the row to
// scroll to, and OnEnable() does the scrolling once the popup shows.
void Dressroom::OpenResetScenario() {
    const auto popup = Provide<PopupResetScenario>();
    popup->Init();
    popup->SetActive(true);
}

void PopupResetScenario::Describe(Schema<PopupResetScenario>& s) {
    s.Base<UILayer>();
    QM_FIELD(mItemPool);
    QM_FIELD(mItemRoot);
    QM_FIELD(mScrollRect);
    QM_METHOD(OnResetScenario);
}

void PopupResetScenario::Init() {
    // Init() also runs again after a jump, so the rows of the previous run go back to the pool
    // first.
    Clear();
    const auto& store = Store();
    const auto current = store.currentRouteData();
    const int title = store.seqTitle;
    Ref<ResetScenarioItem> playing;
    for (const int number : store.chapterIndices()) {
        const auto user = store.userData()->GetUserChapterInfo(number);
        // The user's own record decides which route's entry is shown. A chapter without a record
        // falls back to its own number and route 0.
        const int chapter = user ? user->seq_chapter : number;
        const int route = user ? user->route_index : 0;
        auto entry = store.GetChapterRouteData(chapter, route);
        if (!entry) {
            // A placeholder still leads a reset to the right title.
            entry = std::make_shared<records::ChapterRouteData>();
            entry->seqTitle = title;
            entry->seqChapter = number;
        }
        const auto row = AddOrSet(std::move(entry));
        row->SetIsSelected(false);
        // Only remembered here and selected after the loop, when every row stands in the list.
        if (current && number == current->seqChapter) playing = row;
    }
    if (playing) selectItem(playing);
}

void PopupResetScenario::Clear() {
    // The noted row is about to return to the pool, so a later OnEnable() must not scroll to it.
    mPendingScroll = nullptr;
    // The exchange empties the map before the first row is released, so no lookup can find a row
    // already handed back.
    for (const auto& [chapter, row] : std::exchange(mScenarioItems, {})) {
        if (row) Release(*row);
    }
    mScenarioObjects.clear();
}

Ref<ResetScenarioItem> PopupResetScenario::AddOrSet(ResetScenarioItem::Entry entry) {
    // The number is read before the entry is moved into the row. The entry must not be null.
    const int chapter = entry->seqChapter;
    // A chapter that already has a row gives it back first; otherwise the old object would stay in
    // the list with nothing pointing to it.
    Remove(chapter);
    const auto object = mItemPool->Spawn(mItemRoot);
    const auto row = object->GetComponent<ResetScenarioItem>();
    row->SetData(std::move(entry));
    // The chapter number serves as the place among the siblings, so the rows follow the chapters
    // and not the order in which they were added.
    object->SetSiblingIndex(chapter);
    mScenarioItems[chapter] = row;
    mScenarioObjects[chapter] = object;
    return row;
}

Ref<ResetScenarioItem> PopupResetScenario::Get(int chapter) const {
    const auto found = mScenarioItems.find(chapter);
    return found == mScenarioItems.end() ? nullptr : found->second;
}

void PopupResetScenario::Remove(int chapter) {
    mScenarioObjects.erase(chapter);
    // Extracting takes the row out of the map before it is released. An unknown chapter yields an
    // empty node, and nothing happens.
    if (const auto entry = mScenarioItems.extract(chapter); entry && entry.mapped()) {
        Release(*entry.mapped());
    }
}

void PopupResetScenario::SetPlayingPoint(int chapter) {
    if (const auto row = Get(chapter)) {
        row->SetIsPlayingPoint(true);
        selectItem(row);
    }
}

// Clears the data and the selection before despawning, so the pooled object does not hold on to
// its entry or come back selected.
void PopupResetScenario::Release(ResetScenarioItem& row) {
    row.SetData(nullptr);
    row.SetIsSelected(false);
    mItemPool->Despawn(row.GetObject());
}

// Turns the distance from the top into a scroll position, where 1 is the top and 0 the bottom;
// rowY grows more negative downwards. With a viewport of 600 and content of 2400, a row at -900
// gives (900 - 300) / 1800 = 0.33 and so 0.67, which centres it. A row at -100 gives a negative
// share, held at 0, and so 1. Equal heights would divide by zero and give 1 instead.
float PopupResetScenario::ScrollPositionFor(float rowY, float viewportHeight, float contentHeight) {
    float d = 0;
    if (contentHeight != viewportHeight) {
        d = (-rowY - viewportHeight / 2) / (contentHeight - viewportHeight);
    }
    if (d < 0) d = 0;
    if (d > 1) d = 1;
    return 1 - d;
}

void PopupResetScenario::OnEnable() {
    UILayer::OnEnable();
    // The exchange uses the noted row up, so showing the popup again does not repeat the scroll.
    if (mPendingScroll) ScrollTo(std::exchange(mPendingScroll, nullptr));
}

void PopupResetScenario::selectItem(Ref<ResetScenarioItem> row) {
    row->SetIsSelected(true);
    if (GetObject().IsActive()) {
        ScrollTo(row);
    } else {
        mPendingScroll = row;
    }
}

void PopupResetScenario::ScrollTo(Ref<ResetScenarioItem> row) {
    StartTask([this, row]() -> Task<> {
        // Sizes and position are read after the frame has ended, not when the scroll was asked
        // for. The row or the list may be gone by then, hence the checks after the wait.
        co_await EndOfFrame();
        if (!row || !mScrollRect || !mScrollRect->Content()) co_return;
        const float h = mScrollRect->Viewport().GetTransform().GetRect().height;
        const float c = mScrollRect->Content()->GetTransform().GetRect().height;
        const float y = row->GetObject().GetTransform().AnchoredPosition().y;
        mScrollRect->SetVerticalNormalizedPosition(ScrollPositionFor(y, h, c));
    });
}

void PopupResetScenario::OnResetScenario(Ref<Object> pressed) {
    // The press arrives from an object inside the row, so the row is looked up among its parents.
    // Presses made while JumpTo() is talking to the server are dropped.
    const auto row = pressed ? pressed->GetComponentInParent<ResetScenarioItem>() : nullptr;
    if (!row || !row->data() || mResetting) return;
    StartTask(ResetTo(row->data()));
}

// Takes the entry by value: the task shares ownership, so the entry outlives its row if the list
// is rebuilt while the question is open.
Task<> PopupResetScenario::ResetTo(ResetScenarioItem::Entry entry) {
    const std::string text =
        ui::Korean::ReplaceJosa(ui::Phrase("{UI_RESET_POPUP_TITLE}", entry->title));
    const auto answer =
        co_await BasePopupManager::Instance()
            .OpenBasicMesPopup("", text, ui::TextTranslator::Translate("{UI_RESET_POPUP_INFO}"),
                               Enums::ButtonType::two, {}, {},
                               ui::TextTranslator::Translate("{UI_RESET_POPUP_YES}"),
                               ui::TextTranslator::Translate("{UI_RESET_POPUP_NO}"), false)
            ->Answered();
    if (answer != core::PopupRespond::YES) co_return;
    const int title = entry->seqTitle;
    const int chapter = entry->seqChapter;
    // Once the video has paid, the rewind goes on to its end even if the list is closed on the
    // way: the server moves the player, and the old place must go with it.
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(
        Guard([this, title, chapter](bool) { StartAsync(JumpTo(title, chapter)); }));
}

void PopupResetScenario::WipeResumePoint() {
    // The jump was a start of the main story: a side story read since the last main chapter
    // must not keep the main story's old place from being forgotten.
    Store().storyType = static_cast<int>(Enums::StoryType::MAIN);
    // Classic and newer titles keep the reading place in different stores, so the current title
    // decides which one is cleared.
    if (Store().currentTitleIsClassic()) {
        classic::Scene_Story::ResetCurrentStoryInfo();
    } else {
        action::Data_GameStorage::SaveData(nullptr);
    }
}

Task<> PopupResetScenario::JumpTo(int title, int chapter) {
    mResetting = true;
    auto& network = net::NetworkManager::Instance();
    const auto jumped = co_await network.UserChapterStartAction(
        title, chapter, Enums::StoryPlayType::JUMP, Enums::StoryType::MAIN);
    // A refused jump has moved nothing: the saved place stays, and the rows take presses again.
    if (!jumped) {
        mResetting = false;
        co_return;
    }
    // The server has moved the player: a place kept in the old chapter no longer holds.
    WipeResumePoint();
    const auto reloaded = co_await network.UserPlayInfoData(title, false);
    mResetting = false;
    // The saved place is already gone here, since the jump itself succeeded. Only the list, the
    // route and the toast wait for fresh data.
    if (!reloaded) co_return;
    auto& store = Store();
    if (const auto position = store.userData()->userTitleInfoNewData) {
        // Must come before Init(), which takes the playing chapter from the store's current route.
        store.SetCurrentChapterRouteData(position->seq_chapter, position->routeIndex);
    }
    ui::Toast("{UI_RESET_POPUP_TOAST}");
    Init();
    // The classic home offers its invitations by the chapter reached, which has just moved.
    if (const auto home = GetComponentInParent<DressRoomManager>()) home->SummonCheck();
}

}  // namespace quillmere::titlehome
