/*
 * Lets the line of another action carry a narration or a speech bubble by passing it on to those
 * two actions. Find must run first: each reference is tested before use, and an empty one is
 * skipped.
 */
#include "story/action/texts/line_overlays.h"

#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/narration/narrations.h"
#include "story/action/texts/screen_texts.h"

namespace quillmere::action {

namespace {

constexpr char kNarration[] = "SA_8";
constexpr char kBubble[] = "SA_9";

}  // namespace

void LineOverlays::Find() {
    const GameAdmin& admin = GameAdmin::Instance();
    mNarration = admin.GetAction<Narration_Box>(kNarration);
    mBubble = admin.GetAction<SpeechBubble>(kBubble);
}

bool LineOverlays::Shows(const Script& line) const {
    return (mNarration && !GameUtility::IsEmpty(line, kNarration)) ||
           (mBubble && !GameUtility::IsEmpty(line, kBubble));
}

engine::Task<> LineOverlays::End(Script line) const {
    // A narration parameter on the new line keeps the box on, and Start then gives it the new
    // text.
    if (!line.FindParamType(kNarration) && mNarration && mNarration->IsOn())
        co_await mNarration->EndAction(line);
    if (mBubble && mBubble->mInUse()) {
        if (const auto said = line.FindParamType(kBubble)) {
            // The bubble itself compares shapes and stays up if the line asks for the same one.
            co_await mBubble->CheckEnd(line, said->param);
        } else {
            co_await mBubble->EndAction(line);
        }
    }
}

engine::Task<> LineOverlays::Start(Script line) const {
    // The narration wins when a line has both.
    if (mNarration && !GameUtility::IsEmpty(line, kNarration)) {
        co_await mNarration->StartAction(line);
    } else if (mBubble && !GameUtility::IsEmpty(line, kBubble)) {
        co_await mBubble->StartAction(line);
    }
}

engine::Task<> LineOverlays::Close(Script next) const {
    if (mNarration && mNarration->IsOn()) co_await mNarration->EndAction(next);
    if (mBubble && mBubble->mInUse()) co_await mBubble->EndAction(next);
}

}  // namespace quillmere::action
