/*
 * Builds the scrolling list of what has been read. CreateLog passes a line or picture to AddEntry,
 * which clones the template for its type into the list, and updates the count and the previous
 * name only if an entry was made. Spoken lines are filled in by BackLogSpeech::Set, which adapts
 * the name row and the spacing. Opening and closing the popup both bring the list to its newest
 * entry.
 */
#include "story/classic/overlays/popup_back_log.h"

#include "engine/anim/tween.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "ui/widgets/readable_color.h"

namespace quillmere::classic {

using namespace engine;

namespace {

constexpr float kLayoutDelay = 0.1f;
constexpr float kChoicePadding = 15;
constexpr float kFollowUpPadding = -5;
/// A plate reaches this far beyond the name on either side: a name on one stands in by as much,
/// so that the plate keeps to the edge of the line below it.
constexpr float kPlateMargin = 14;

// With keepSpaces a break turns into one space and the spaces beside it stay, so "a \n b" ends up
// with three spaces between the letters. Without it they are absorbed into the break and one space
// is left.
std::string OnOneLine(const std::string& text, bool keepSpaces) {
    static const Regex kBreak("\r?\n");
    static const Regex kSpacedBreak(" *\r?\n *");
    return (keepSpaces ? kBreak : kSpacedBreak).Replace(text, " ");
}

}  // namespace

QM_COMPONENT(PopupBackLog);
QM_COMPONENT(BackLogType_A);
QM_COMPONENT(BackLogType_B);
QM_COMPONENT(BackLogType_C);
QM_COMPONENT(BackLogType_D);

void PopupBackLog::Describe(Schema<PopupBackLog>& s) {
    s.Base<UILayer>();
    QM_FIELD(mContent);
    QM_FIELD(mScrollRect);
    QM_FIELD(mTypeA);
    QM_FIELD(mTypeB);
    QM_FIELD(mTypeC);
    QM_FIELD(mTypeD);
    QM_FIELD(mEmptyText);
}

void PopupBackLog::CreateLog(LogType logType, const LogInfo& logInfo) {
    // A rejected entry leaves mPrevName alone, so a repeated name is judged against the last entry
    // that is really in the list.
    if (!AddEntry(logType, logInfo)) return;
    // Taken from entries of every type: if narration without a name comes between two lines of one
    // speaker, the second line shows the name again.
    mPrevName = logInfo.name;
    ++mLogNum;
    mEmptyText->SetActive(false);
}

bool PopupBackLog::AddEntry(LogType logType, const LogInfo& logInfo) {
    if (logType == LogType::TYPE_D) {
        // Only a picture of the story's own: the blank that stands in for a missing one is not.
        const auto picture = session::AssetManager::Instance().findObject<Sprite>(logInfo.itemImg);
        if (!picture) return false;
        mTypeD->Clone(mContent)->GetComponent<BackLogType_D>()->mItem->SetSprite(picture);
        return true;
    }
    if (IsBlank(logInfo.script)) return false;

    const bool isHero = logType == LogType::TYPE_A;
    const std::string script = OnOneLine(logInfo.script, isHero);
    if (logType == LogType::TYPE_C) {
        mTypeC->Clone(mContent)->GetComponent<BackLogType_C>()->mScript->SetStyledText(script);
    } else {
        const bool showName = !IsBlank(logInfo.name) && logInfo.name != mPrevName;
        const auto entry = (isHero ? mTypeA : mTypeB)->Clone(mContent);
        // The components of both templates derive from BackLogSpeech, so one call fills either.
        entry->GetComponent<BackLogSpeech>()->Set(showName ? logInfo.name : "", script,
                                                  logInfo.isChoice, logInfo.nameColor);
    }
    return true;
}

void PopupBackLog::ResetScroll() {
    // An entry that was just cloned has no part in the list's height until a layout pass has run,
    // so scrolling at once could stop short of it.
    DelayedCall(*this, kLayoutDelay, [this] { ScrollToNewest(); });
}

void PopupBackLog::ScrollToNewest() {
    mScrollRect->SetVerticalNormalizedPosition(0);
}

void PopupBackLog::OnEnable() {
    UILayer::OnEnable();
    mEmptyText->SetActive(mLogNum == 0);
    ResetScroll();
}

void PopupBackLog::OnDisable() {
    UILayer::OnDisable();
    // Done directly, since the delayed call in ResetScroll would come only after the popup has
    // closed.
    if (mScrollRect) ScrollToNewest();
}

void BackLogSpeech::Describe(Schema<BackLogSpeech>& s) {
    QM_FIELD(mVerticalLayoutGroup);
    QM_FIELD(mNameRow);
    QM_FIELD(mNamePlate);
    QM_FIELD(mName);
    QM_FIELD(mScript);
}

void BackLogSpeech::Set(const std::string& name, const std::string& script, bool isChoice,
                        std::optional<Color> nameColor) {
    if (!mOwnLook) mOwnLook = OwnLook{mName->GetColor(), mVerticalLayoutGroup->GetPadding()};
    mNameRow->SetActive(!name.empty());
    mNameRow->GetComponent<LayoutGroup>()->SetPadding(
        nameColor ? Padding{kPlateMargin, 0, kPlateMargin, 0} : Padding{});
    mName->SetText(name);
    // On a plate the text colour is worked out from the plate's colour; otherwise the template's
    // colour is put back, in case an earlier fill changed it.
    mName->SetColor(nameColor ? ui::ReadableOn(*nameColor) : mOwnLook->nameColor);
    mNamePlate->SetEnabled(nameColor.has_value());
    mNamePlate->SetColor(nameColor.value_or(Color::Clear()));
    // A line is the story's own, with its markup; the names in it come escaped.
    mScript->SetStyledText(script);

    // An entry with a name keeps the template's padding. Without one, a follow-up line gets a top
    // of -5, which draws it towards the entry above, and keeps its bottom; a chosen answer gets 15
    // at both ends.
    Padding padding = mOwnLook->padding;
    if (name.empty()) {
        padding.top = isChoice ? kChoicePadding : kFollowUpPadding;
        if (isChoice) padding.bottom = kChoicePadding;
    }
    mVerticalLayoutGroup->SetPadding(padding);
}

void BackLogType_A::Describe(Schema<BackLogType_A>& s) {
    s.Base<BackLogSpeech>();
}

void BackLogType_B::Describe(Schema<BackLogType_B>& s) {
    s.Base<BackLogSpeech>();
}

void BackLogType_C::Describe(Schema<BackLogType_C>& s) {
    QM_FIELD(mScript);
}

void BackLogType_D::Describe(Schema<BackLogType_D>& s) {
    QM_FIELD(mItem);
}

}  // namespace quillmere::classic
