/*
 * Opens a box at the place a row names, types the narration into it, and closes it when the next
 * row doesn't carry it on. A start waits for the phone if the row brings one, plays the opening
 * only when the box is closed, then types, opens the note and logs. mIsOn remembers the open box
 * between rows, and the end step compares the next row's code and String_7 to decide whether it
 * stays.
 */
#include "story/commands/narration/narration_line.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

// "0/120/-40" gives (120, -40). The resize makes the two reads valid for shorter cells: "0" alone
// leaves both fields empty, and a field that can't be read counts as 0.
Vec2 PlaceOf(const tables::ScriptTable& row) {
    std::vector<std::string> fields = Split(row.String_7, '/');
    fields.resize(3);
    return {TryParseFloat(fields[1]).value_or(0), TryParseFloat(fields[2]).value_or(0)};
}

}  // namespace

QM_COMPONENT(NarrationLine);

void NarrationLine::Describe(Schema<NarrationLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mTypingAnimationTime);
    QM_FIELD(mAnimation);
    QM_FIELD(mText);
    QM_FIELD(mNarrationBox);
    QM_FIELD(mRect);
    QM_FIELD(mAnimatedFitter);
    QM_FIELD(mCanvasgroup);
    QM_FIELD(mTypingTime);
}

void NarrationLine::Initialize() {
    InsertImage();
    mText->SetText("");
    mText->SetColor(tables::UITableManager::Instance().Get_Color("NarrationLine", "Text"));
    mCanvasgroup->SetAlpha(0);
    SetActive(false);
}

void NarrationLine::InsertImage() {
    Skin(mNarrationBox, "narration_box");
}

Task<> NarrationLine::StartEventCoroutine(ScriptRow row) {
    co_await AwaitPhone(row);
    mRect->GetTransform().SetAnchoredPosition(PlaceOf(*row));
    const std::string text = Scene_Story::ReplaceString(row->String_1);
    // A box kept open from the last row skips its opening and only moves and retypes. Otherwise
    // typing begins halfway through the opening clip.
    if (!mIsOn) {
        mText->SetAlpha(1);
        mAnimation->Play("NarrationLine_Start");
        co_await Seconds(mAnimation->Length("NarrationLine_Start") / 2);
    }
    mText->SetText(text);
    co_await mText->AnimateType(*classic::StoryData::TypingSecond);
    // The box may still be growing to fit the text, and the note waits until it has settled.
    co_await Until([this] { return mAnimatedFitter->isAnimationComplete(); });
    co_await mNote.Open(row->Note);
    classic::AddToBackLog(classic::PopupBackLog::LogType::TYPE_C, {.script = text});
    mIsOn = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

/// On a phone row the box waits until the phone has come in.
Task<> NarrationLine::AwaitPhone(ScriptRow row) {
    using enum Enums::eStoryPrefabType;
    const auto code = GetObjectType(row->ActionType);
    const bool isMessenger = code == Enums::eStoryObjectType::C002;
    if (!isMessenger && code != Enums::eStoryObjectType::C005) co_return;
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto phone =
        scene.NewEvent(isMessenger ? MessengerLine : CallScreenLine, scene.mLinePanel);
    const auto animator = phone ? phone->GetComponentInChildren<Animator>() : nullptr;
    // With no phone or no animator the first test ends the wait at once. Otherwise it ends when
    // the state has played through once.
    co_await Until([&] { return !animator || animator->GetState().normalizedTime >= 1; });
}

Task<> NarrationLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    // The same code with "0/10/20" keeps the box open, while the same code with another first
    // field closes it.
    const bool goesOn = GetObjectType(nextRow->ActionType) == mCurrentStoryObjectType &&
                        Split(nextRow->String_7, '/').front() == "0";
    // Skipping closes the box even if the next row would carry it on.
    if (Scene_Story::mSceneStory->mSkip || (mIsOn && !goesOn)) {
        co_await mAnimation->PlayToEnd("NarrationLine_End");
        mText->SetText(" ");
        mIsOn = false;
        mOffGo = true;
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// Takes its pace from mTypingAnimationTime rather than the shared TypingSecond, and leaves box,
// note and log alone.
Task<> NarrationLine::TypingAniamtion(std::string text) {
    mText->SetText(text);
    co_await mText->AnimateType(mTypingAnimationTime);
}

}  // namespace quillmere::commands
