/*
 * Pages a horizontal strip by changing the current page first and moving the strip afterwards.
 * SetUp collects the pages and connects the buttons, and OnFixedUpdate does nothing until that has
 * found a page. It then acts on two flags: mTouch alone means a drag, in which FollowSwipe may
 * turn the page, and mTouch with mSnap means a glide, in which GlideToPage moves the strip for a
 * fixed time. Next and Prev limit the turns of one interaction, and DataReset opens them again.
 */
#include "ui/scroll/ugui_scroll_snap.h"

#include "core/audio/audio_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "ui/scroll/scroll_rect_new.h"

namespace quillmere::ui {

using namespace engine;

namespace {

/// A swipe this long turns the page; pulled back to between the two lengths, it undoes the turn.
constexpr float kDragLength = 170;
constexpr float kDragBackLength = 100;
constexpr float kGlideSeconds = 1;
constexpr float kGlideRate = 8;

Ref<Button> ButtonOf(const Ref<Object>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

void ShowArrow(const Ref<Object>& arrow, bool shown) {
    if (!arrow) return;
    // Only the opacity changes, so the arrow object stays active; whether a press counts is
    // decided by the button in OfferTurn.
    if (const auto group = arrow->GetComponent<CanvasGroup>()) group->SetAlpha(shown ? 1 : 0);
}

void OfferTurn(const Ref<Object>& arrow, const Ref<Object>& holder, bool offered) {
    ShowArrow(arrow, offered);
    if (const auto button = ButtonOf(holder)) button->SetInteractable(offered);
}

}  // namespace

QM_COMPONENT(UGUIScrollSnap);

void UGUIScrollSnap::Describe(Schema<UGUIScrollSnap>& s) {
    QM_FIELD(onSnap);
    QM_FIELD(PrevButton);
    QM_FIELD(NextButton);
    QM_FIELD(PrevImage);
    QM_FIELD(NextImage);
    QM_FIELD(mPageNumber);
    QM_METHOD(OnClick_Next);
    QM_METHOD(OnClick_Previous);
}

void UGUIScrollSnap::Init() {
    if (IsActive()) StartTask(SetUp());
}

Task<> UGUIScrollSnap::SetUp() {
    // The screen fills the content in the meantime.
    co_await Seconds(0.1);
    mScrollRect = GetComponent<ScrollRect_New>();
    if (!mScrollRect || !mScrollRect->Content()) co_return;

    // Inertia would go on moving the strip after a drag, while GlideToPage sets its position too.
    mScrollRect->SetInertia(false);
    // The pages come first, because connecting the buttons also sets their state from the number
    // of pages.
    CollectPages(*mScrollRect->Content());
    ConnectButtons();
    mInitFlag = !mContentItems.empty();
    if (mPageNumber) mMarkers.Build(*mPageNumber, static_cast<int>(mContentItems.size()));
    PageNumber(mElNum);
}

void UGUIScrollSnap::CollectPages(Object& content) {
    // Pending layout changes have to be applied before the width of the strip is read below.
    Layout::Flush();
    mContentItems = content.Children();
    // This keeps the first children up to the count, so the shown pages have to stand before the
    // hidden ones.
    mContentItems.resize(CountShownChildren(content));
    // With the pivot on the left edge, the anchored x of a page is that edge, as ContentXFor
    // expects.
    for (const auto& page : mContentItems) page->GetTransform().SetPivot({0, 0.5f});
    // A group has to place the pages again, by their new pivots.
    Layout::MarkDirty(content);

    Transform& strip = content.GetTransform();
    mScrollSize = strip.SizeDelta().x;
    strip.SetAnchoredPosition({0.0001f, strip.AnchoredPosition().y});
}

void UGUIScrollSnap::ConnectButtons() {
    if (const auto button = ButtonOf(NextButton)) {
        button->onClick.Remove(*this);
        button->onClick.Add(*this, [this] { OnClick_Next(); });
        NextBtnOff();
    }
    if (const auto button = ButtonOf(PrevButton)) {
        button->onClick.Remove(*this);
        button->onClick.Add(*this, [this] { OnClick_Previous(); });
        // On the first page the order counts: NextBtnOff has just enabled the previous button, and
        // this disables it again.
        PreviousBtnOff();
    }
}

void UGUIScrollSnap::OnDisable() {
    // Both numbers go back together, so that the return to the first page does not pass for a turn
    // with a sound.
    mElNum = mCheckNum = 0;
    mTouch = mSnap = false;
    for (const auto& button : {ButtonOf(NextButton), ButtonOf(PrevButton)}) {
        if (button) button->onClick.RemoveAllListeners();
    }
    DataReset();
}

void UGUIScrollSnap::OnFixedUpdate() {
    if (!mInitFlag) return;
    if (mSwipe.Read(mTouch)) mSwipe.mcurrentSwipe = Vec2(0);
    if (!mTouch) return;
    if (mSnap) {
        GlideToPage();
    } else {
        FollowSwipe();
    }
}

void UGUIScrollSnap::FollowSwipe() {
    const float swipe = mSwipe.mcurrentSwipe.x;
    // SwipePos ties the drag to the direction of its first turn. From page 1 of four, a swipe of
    // -180 turns to page 2, pulling back to -130 returns to page 1, and -175 turns again; a swipe
    // to the other side is then ignored until DataReset.
    if (swipe < 0 && SwipePos != Turn::ToPrevious) {
        if (swipe < -kDragLength) {
            SwipePos = Turn::ToNext;
            NextItem(false);
        } else if (swipe < -kDragBackLength && !Next) {
            PrevItem();
        }
    } else if (swipe > 0 && SwipePos != Turn::ToNext) {
        if (swipe > kDragLength) {
            SwipePos = Turn::ToPrevious;
            PrevItem();
        } else if (swipe > kDragBackLength && !Prev) {
            NextItem(false);
        }
    }
}

void UGUIScrollSnap::GlideToPage() {
    // The first glide step after a drag uses up the sound flag, and it plays only if the page
    // differs from the one recorded in mCheckNum. The page is recorded only when the flag was set,
    // as the second exchange is skipped otherwise.
    if (std::exchange(sound, false) && std::exchange(mCheckNum, mElNum) != mElNum) {
        core::AudioManager::LocalAudioPlay(core::Enums::LocalSoundType::turnover);
    }
    mPosDelayTime += Time::kFixedStep;
    // The glide ends by time, not on arrival, so a strip that cannot reach its target does not
    // keep the pager busy.
    if (mPosDelayTime >= kGlideSeconds) {
        DataReset();
        mTouch = mSnap = false;
        return;
    }
    // PageLast stores the number it is given, so the index is brought into range here.
    const Ref<Object> page = mContentItems.at(std::clamp(mElNum, 0, LastPage()));
    if (!page) return;
    Transform& strip = mScrollRect->Content()->GetTransform();
    const float x =
        Lerp(strip.AnchoredPosition().x, ContentXFor(*page), Time::kFixedStep * kGlideRate);
    if (std::abs(x) <= mScrollSize) strip.SetAnchoredPosition({x, strip.AnchoredPosition().y});
}

/// A page stands at the view's left edge. Where the view is wider than a page, as on a tablet, the
/// last pages stop where the row ends, so that the row never leaves the end of the view empty.
float UGUIScrollSnap::ContentXFor(const Object& page) const {
    const float view = mScrollRect->Viewport().GetTransform().Size().x;
    const float row = mScrollRect->Content()->GetTransform().Size().x;
    const float atLeftEdge = -page.GetTransform().AnchoredPosition().x;
    // Three pages of 600 make a row of 1800; in a view of 800 the last page would need -1200 but
    // stops at 800 - 1800 = -1000. A row narrower than the view has to be handled first, since the
    // lower bound would then lie above 0 and std::clamp requires ordered bounds.
    return row <= view ? 0 : std::clamp(atLeftEdge, view - row, 0.f);
}

void UGUIScrollSnap::OnBeginDrag(PointerEvent&) {
    mTouch = true;
    mSnap = false;
    sound = true;
}

void UGUIScrollSnap::OnEndDrag(PointerEvent&) {
    // A button pressed during the drag has already started a glide, and its time must not begin
    // again.
    if (mSnap) return;
    DataReset();
    StartGlide();
}

void UGUIScrollSnap::NextItem(bool ScrollChange) {
    if (ScrollChange) {
        if (mTouch || mSnap) return;
        StartGlide();
    }
    // FollowSwipe calls this in every step while the swipe stays long; the cleared flag makes it
    // one turn.
    if (!Next) return;
    Next = false;
    Prev = true;
    mSwipe.mcurrentSwipe = Vec2(0);
    mElNum = std::min(mElNum + 1, LastPage());
    PageNumber(mElNum);
    onSnap.Invoke(int{mElNum});
    NextBtnOff();
}

void UGUIScrollSnap::FirstItem() {
    if (mTouch || mSnap || mElNum == 0) return;
    DataReset();
    mSwipe.mcurrentSwipe = Vec2(0);
    mElNum = 0;
    PageNumber(mElNum);
    onSnap.Invoke(int{mElNum});
    PreviousBtnOff();
    StartGlide();
}

void UGUIScrollSnap::PrevItem() {
    if (!Prev) return;
    Next = true;
    Prev = false;
    mSwipe.mcurrentSwipe = Vec2(0);
    mElNum = std::max(mElNum - 1, 0);
    PageNumber(mElNum);
    onSnap.Invoke(int{mElNum});
    PreviousBtnOff();
}

void UGUIScrollSnap::OnClick_Next() {
    // This opens both turns again, so a second press during the glide turns one more page instead
    // of being ignored. It also restarts the glide time.
    DataReset();
    NextItem(false);
    StartGlide();
}

void UGUIScrollSnap::OnClick_Previous() {
    DataReset();
    PrevItem();
    StartGlide();
}

void UGUIScrollSnap::PageLast(int page) {
    // With both numbers equal, the next glide to this page plays no turn sound.
    mElNum = mCheckNum = page;
    NextBtnOff();
    PageNumber(page);
}

bool UGUIScrollSnap::HasPagesToTurn() {
    if (mContentItems.size() >= 2) return true;
    ShowArrow(PrevImage, false);
    ShowArrow(NextImage, false);
    return false;
}

void UGUIScrollSnap::NextBtnOff() {
    if (!HasPagesToTurn()) return;
    if (mElNum == LastPage()) OfferTurn(NextImage, NextButton, false);
    // After a step forward there is a page to go back to, so the previous turn is offered whether
    // or not the last page is reached.
    OfferTurn(PrevImage, PrevButton, true);
}

void UGUIScrollSnap::PreviousBtnOff() {
    if (!HasPagesToTurn()) return;
    // The mirror image of NextBtnOff: on page 0 only the next turn remains.
    if (mElNum == 0) OfferTurn(PrevImage, PrevButton, false);
    OfferTurn(NextImage, NextButton, true);
}

void UGUIScrollSnap::DataReset() {
    // Clears the limits of one interaction only; the current page, the drag and glide flags and
    // the sound flag are left to the callers.
    mPosDelayTime = 0;
    SwipePos = Turn::None;
    Next = Prev = true;
}

void UGUIScrollSnap::CheckDragMove(Vec2 down, Vec2 current) {
    if (mTouch) mSwipe.mcurrentSwipe = current - down;
}

}  // namespace quillmere::ui
