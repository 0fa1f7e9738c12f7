/*
 * Shows a row's text in a balloon picked by style from a list, and decides whether that balloon
 * outlives the row. TalkBoxLine reads the cell, waits for a phone where the row has one, and hands
 * text, place and font size to a TalkBox, which fits its picture to the text. An open balloon
 * passes from one row to the next through mCurrentTalkbox and mIsUse: EndEventCoroutine leaves
 * both set when the next row is to retype it, and StartEventCoroutine then types into it without a
 * new entrance.
 */
#include "story/commands/text/talk_box_line.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/scene/schema.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using Code = Enums::eStoryObjectType;

namespace {

constexpr int kOpeningFontSize = 27;
constexpr float kReachX = 50;
constexpr float kReachY = 400;

/// The fields of `String_7`: mode, x, y, font size and style.
std::vector<std::string> FieldsOf(const std::string& cell) {
    auto fields = Split(cell, '/');
    // Pads a short cell so that indexes 0 to 4 can be read without a size check: "1/10/20" gets an
    // unset font size and style. Fields past the fifth are kept but not read.
    fields.resize(std::max<std::size_t>(fields.size(), 5), tables::kNotSet);
    return fields;
}

int IntOf(const std::string& field) {
    return TryParseInt(Trim(field)).value_or(tables::kNotSetNumber);
}

}  // namespace

QM_COMPONENT(TalkBox);

void TalkBox::Describe(Schema<TalkBox>& s) {
    QM_FIELD(mText);
    QM_FIELD(mBox);
    QM_FIELD(mRectTrans);
    QM_FIELD(mLayoutRoot);
    QM_FIELD(mTalkBoxType);
    QM_FIELD(mTalkBoxAnimType);
    QM_FIELD(mAnim);
    QM_FIELD(mMaxSize);
    QM_FIELD(mUseSetScale);
    QM_FIELD(mAspectRatioFitter);
}

void TalkBox::SetObject(const std::string& text, float x, float y, int fontSize) {
    if (!IsActive()) GetObject().SetActive(true);
    mIsUse = true;
    mText->SetText(text);
    mText->SetFontSize(fontSize);
    mRectTrans->GetTransform().SetLocalPosition({x, y});
    if (mAspectRatioFitter && mLayoutRoot) {
        // The fitter is off while the layout is rebuilt, so the root is measured at the size its
        // content asks for. The side that drives the other is then chosen so that the picture
        // covers the root: for a root of 300 by 200 (1.5), a picture ratio of 2 keeps the height
        // and widens to 400, and a ratio of 1 keeps the width and grows to 300 high.
        mAspectRatioFitter->SetEnabled(false);
        Layout::RebuildNow(*mLayoutRoot);
        const Vec2 root = mLayoutRoot->GetTransform().Size();
        mAspectRatioFitter->SetMode(mAspectRatioFitter->Ratio() > root.x / root.y
                                        ? AspectMode::HeightControlsWidth
                                        : AspectMode::WidthControlsHeight);
        mAspectRatioFitter->SetEnabled(true);
        Layout::RebuildNow(*mRectTrans);
    }
}

void TalkBox::SetScale() {
    const Vec2 text = mText->GetTransform().Size();
    Vec2 size;
    // The side with less room left in the original box sets the size, and the other follows from
    // the box's ratio. A text of 400 by 50 leaves 6 across and 95 down, so the width becomes 550
    // and the height about 272. A text of 200 by 200 leaves 206 and -55, so the height becomes 330
    // and the width about 667.
    if (originalBoxSize.x - text.x - blankSpace.x < originalBoxSize.y - text.y - blankSpace.y) {
        size.x = text.x + blankSpace.x;
        size.y = size.x * originalBoxSize.y / originalBoxSize.x;
    } else {
        size.y = text.y + blankSpace.y;
        size.x = size.y * originalBoxSize.x / originalBoxSize.y;
    }
    mBox->GetTransform().SetSize(size);
}

QM_COMPONENT(TalkBoxLine);

void TalkBoxLine::Describe(Schema<TalkBoxLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mTalkBoxList);
    QM_FIELD(mAnimationTime);
}

/// On a phone row the balloon waits until the phone, or the call, has come in.
Task<> TalkBoxLine::AwaitPhone(const tables::ScriptTable& row) {
    using enum Enums::eStoryPrefabType;
    const Code code = GetObjectType(row.ActionType);
    if (code != Code::C002 && code != Code::C005) co_return;
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto phone =
        scene.NewEvent(code == Code::C002 ? MessengerLine : CallScreenLine, scene.mLinePanel);
    const auto animator = phone ? phone->GetComponentInChildren<Animator>() : nullptr;
    // A normalized time of 1 means that the state has played through once. With no phone or no
    // animator the wait ends at once, so the row still goes on.
    co_await Until([&] { return !animator || animator->GetState().normalizedTime >= 1; });
}

Task<> TalkBoxLine::StartEventCoroutine(ScriptRow row) {
    co_await AwaitPhone(*row);
    const auto fields = FieldsOf(row->String_7);
    const auto x = TryParseFloat(Trim(fields[1]));
    const auto y = TryParseFloat(Trim(fields[2]));
    // Both numbers must parse, or the balloon goes to the middle. Each is clamped by itself:
    // "1/80/-500/30/2" is placed at 50, -400.
    const Vec2 place =
        x && y ? Vec2{std::clamp(*x, -kReachX, kReachX), std::clamp(*y, -kReachY, kReachY)}
               : Vec2{0, 0};
    const int style = IntOf(fields[4]);
    const auto box = std::ranges::find_if(mTalkBoxList, [&](const Ref<TalkBox>& candidate) {
        return candidate && static_cast<int>(candidate->mTalkBoxType) == style;
    });
    // A style without a balloon in the list gives null. The row then shows no text, but its voice,
    // note and log entry still go through.
    mCurrentTalkbox = box == mTalkBoxList.end() ? nullptr : *box;
    PlayVoice(*row);

    const std::string text = Scene_Story::ReplaceString(row->String_1);
    if (const Ref<TalkBox> talk = mCurrentTalkbox) {
        const Ref<Animator> animator = talk->mAnim;
        const auto stillPlaying = [animator] { return animator && animator->IsPlaying(); };
        const float interval = *classic::StoryData::TypingSecond;
        // A Loop box shows its whole text at once and plays its entrance. A Once box that is
        // already open is only retyped, at the cell's font size. A Once box that is closed opens
        // at kOpeningFontSize, types its text, and then waits for an entrance that may outlast the
        // typing.
        if (talk->mTalkBoxAnimType == TalkBoxAnimationType::Loop) {
            talk->SetObject(text, place.x, place.y, IntOf(fields[3]));
            talk->mText->SetVisibleTextLength(ui::TextEx::kAll);
            animator->SetTrigger("start");
            // The frames let the animator take up the trigger. Asked too early, stillPlaying could
            // answer for the state before it.
            co_await EndOfFrame();
            co_await EndOfFrame();
            co_await While(stillPlaying);
        } else if (talk->mIsUse) {
            talk->SetObject(text, place.x, place.y, IntOf(fields[3]));
            co_await EndOfFrame();
            co_await talk->mText->AnimateType(interval);
        } else {
            talk->SetObject(text, place.x, place.y, kOpeningFontSize);
            animator->SetTrigger("start");
            co_await EndOfFrame();
            co_await talk->mText->AnimateType(interval);
            co_await EndOfFrame();
            co_await While(stillPlaying);
        }
    }
    co_await mNote.Open(row->Note);
    classic::AddToBackLog(classic::PopupBackLog::LogType::TYPE_C, {.script = text});
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> TalkBoxLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    const auto next = FieldsOf(nextRow->String_7);
    if (const Ref<TalkBox> talk = mCurrentTalkbox) {
        // The balloon stays only for a Once box whose next row has the same ActionType, a first
        // field of exactly "1" and the same style. With style 2 open, "1/0/0/30/2" on a row of the
        // same type retypes it, while "1/0/0/30/3" closes it.
        const bool closes = talk->mTalkBoxAnimType == TalkBoxAnimationType::Loop ||
                            nextRow->ActionType != mCurrentScriptTable->ActionType ||
                            next[0] != "1" ||
                            IntOf(next[4]) != static_cast<int>(talk->mTalkBoxType);
        if (closes) {
            const Ref<Animator> animator = talk->mAnim;
            animator->SetTrigger("end");
            co_await While([animator] { return animator && animator->IsPlaying(); });
            // Hidden only after the end animation, which needs an active object. Clearing mIsUse
            // makes the next use of this box play its entrance again.
            talk->GetObject().SetActive(false);
            talk->mIsUse = false;
            mOffGo = true;
            mCurrentTalkbox = nullptr;
        }
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
