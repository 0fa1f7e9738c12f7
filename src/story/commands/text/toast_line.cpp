/*
 * Plays two kinds of passing text: a toast that moves the story on by itself, and an animated
 * effect cloned from a template. Both commands show their text in StartEventCoroutine and take it
 * away in EndEventCoroutine, then hand over to StoryEvent. TextFxLine keeps its clones in
 * mTexFxDic by name, so a later row with the same name shows the hidden clone again, while
 * mCurrentTextFx points at the one that the next end has to hide.
 */
#include "story/commands/text/toast_line.h"

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

constexpr float kToastStandSeconds = 1;

/// Two numbers apart by a comma; none for anything else. An unset cell is the middle.
std::optional<Vec2> PlaceIn(const std::string& cell) {
    if (!classic::StoryEvent::IsUseData(cell)) return Vec2{0, 0};
    const auto fields = Split(cell, ',');
    // "120,-40" gives 120, -40, and fields after the second are ignored. A lone "120" gives none,
    // which makes ShowFor return null before it touches a template.
    if (fields.size() < 2) return std::nullopt;
    const auto x = TryParseFloat(Trim(fields[0]));
    const auto y = TryParseFloat(Trim(fields[1]));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

}  // namespace

QM_COMPONENT(ToastLine);

void ToastLine::Describe(Schema<ToastLine>& s) {
    s.Base<StoryEvent>();
}

Task<> ToastLine::StartEventCoroutine(ScriptRow row) {
    co_await classic::StoryToast::Instance().Popup(Scene_Story::ReplaceString(row->String_1), 0,
                                                   kToastStandSeconds, false);
    // Set after the popup has been awaited, so the story does not move on before the toast has had
    // its turn.
    Scene_Story::mAutoClick = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> ToastLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await classic::StoryToast::Instance().CloseToast();
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

QM_COMPONENT(TextFx);

void TextFx::Describe(Schema<TextFx>& s) {
    QM_FIELD(mAnim);
    // Listed by name for the template's animation to call, so a rename here has to be matched in
    // the templates.
    QM_METHOD(SoundPlay);
}

void TextFx::SoundPlay(std::string clip) {
    core::AudioManager::AudioPlay(clip, 0);
}

QM_COMPONENT(TextFxLine);

void TextFxLine::Describe(Schema<TextFxLine>& s) {
    s.Base<StoryEvent>();
}

Ref<TextFx> TextFxLine::ShowFor(const tables::ScriptTable& row) {
    const auto place = PlaceIn(row.String_2);
    if (!place) return nullptr;
    // An entry counts only while its Ref still holds an effect; otherwise a new clone is made and
    // replaces it under the same name.
    if (const auto kept = mTexFxDic.find(row.String_1); kept != mTexFxDic.end() && kept->second) {
        const Ref<TextFx> effect = kept->second;
        // An effect still on show keeps its place, and only a hidden one moves to the row's place.
        // It is moved before it is activated, so it does not appear at the old spot.
        if (!effect->IsActive()) {
            effect->GetTransform().SetAnchoredPosition(*place);
            effect->GetObject().SetActive(true);
        }
        return effect;
    }
    const Ref<Object> original = session::AssetManager::Instance().getTemplate(row.String_1);
    const Ref<TextFx> effect =
        original ? original->Clone(&GetObject())->GetComponent<TextFx>() : nullptr;
    // Nothing is stored on failure, so a later row with this name tries the template again.
    if (!effect) return nullptr;
    effect->GetTransform().SetAnchoredPosition(*place);
    mTexFxDic[row.String_1] = effect;
    return effect;
}

Task<> TextFxLine::StartEventCoroutine(ScriptRow row) {
    mCurrentTextFx = ShowFor(*row);
    if (!mCurrentTextFx) {
        Debug::LogWarning("TextFx - 프리팹 생성이 안됨");
        // This path leaves without the base StartEventCoroutine, so the playing flag is cleared
        // here.
        mIsPlaying = false;
        co_return;
    }
    const Ref<Animator> animator = mCurrentTextFx->mAnim;
    co_await While([animator] { return animator && animator->IsPlaying(); });
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> TextFxLine::EndEventCoroutine(ScriptRow nextRow) {
    // The member is emptied before the waits, so Current() gives none while the effect is leaving,
    // and a second end finds nothing to hide.
    if (const Ref<TextFx> effect = std::exchange(mCurrentTextFx, nullptr)) {
        const Ref<Animator> animator = effect->mAnim;
        if (animator) {
            animator->SetTrigger("End");
            // One frame lets the animator take up "End"; without it the wait below could finish
            // before the end animation has begun.
            co_await NextFrame();
            co_await While([animator] { return animator && animator->IsPlaying(); });
        }
        // Checked again because the effect may have gone during the waits. It is deactivated and
        // not destroyed, so that mTexFxDic can hand it out again.
        if (effect) effect->GetObject().SetActive(false);
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
