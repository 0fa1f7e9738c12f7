/*
 * Plays the story rows that put an animated insert on stage: mini cuts, the title cover, the
 * omnibus card and the triggered animation templates. Each line's start task sets its insert up,
 * waits on its animation and then hands over to StoryEvent's own start; the end task plays the
 * insert out before StoryEvent's own end. Mini cuts and animation templates are kept in maps by
 * template name, so a repeated name shows the same object again, and they stay up while the next
 * row is of the same type.
 */
#include "story/commands/inserts/insert_lines.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/touch_panel.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using Code = Enums::eStoryObjectType;

namespace {

/// The face that the bundles give every text of a mini cut.
constexpr std::string_view kMinicutFont = "NotoSansR";

bool IsRowOf(const tables::ScriptTable& row, Code code) {
    return classic::StoryEvent::GetObjectType(row.ActionType) == code;
}

// Returns at once for a null animator. Callers let a frame pass first, so that a machine just
// shown or triggered has begun before it is asked whether it plays.
Task<> UntilStill(Ref<Animator> animator) {
    co_await While([animator] { return animator && animator->IsPlaying(); });
}

/// A template of the bundles made under `line`, bound to the game's shaders, with the component of
/// its root; none, with the command freed and taps on, when the bundles lack it.
template <class T>
Ref<T> MakeInsert(classic::StoryEvent& line, const std::string& name) {
    const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
    const Ref<T> made =
        original ? original->Clone(&line.GetObject())->template GetComponent<T>() : nullptr;
    if (made) UGUIUtil::RefreshShader(made->GetObject(), true);
    // The callers leave on null without reaching StoryEvent::StartEventCoroutine, so the line has
    // to be released here or the story would wait on it.
    if (!made) {
        line.mIsPlaying = false;
        if (const auto taps = classic::TouchPanel::Instance()) taps->SetState(true);
    }
    return made;
}

// A cell holds one hex colour or two parted by '%'. "FF0000%0000FF" gives red at the top corners
// and blue at the bottom ones; "FF0000" alone turns the gradation off and colours the text evenly.
// Parts after the second are ignored.
void Colour(ui::TextEx& text, const std::string& cell) {
    const auto colours = Split(cell, '%');
    if (colours.size() >= 2) {
        const Color top = UGUIUtil::HexToColor(colours[0]);
        const Color bottom = UGUIUtil::HexToColor(colours[1]);
        text.SetUseGradation(true);
        // White replaces the flat colour that an earlier row may have left on the text.
        text.SetColor(Color::White());
        auto& corners = text.GradationColors();
        corners.resize(4);
        corners = {top, top, bottom, bottom};
    } else {
        text.SetUseGradation(false);
        text.SetColor(UGUIUtil::HexToColor(colours.front()));
    }
}

}  // namespace

// ---- Mini cuts

QM_COMPONENT(Minicut);

void Minicut::Describe(Schema<Minicut>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mMinicutType);
}

// The filled array marks that this has run. It is set before the font is checked, so a first call
// without a font also counts, and a font passed later is not applied.
void Minicut::Initialize(std::optional<Font> font) {
    if (mTextArray) return;
    mTextArray = GetComponentsInChildren<Text>();
    // Without the bundles' face the template's own stand.
    if (!font) return;
    for (const auto& text : *mTextArray) text->SetFont(*font);
}

QM_COMPONENT(MinicutLine);

void MinicutLine::Describe(Schema<MinicutLine>& s) {
    s.Base<StoryEvent>();
}

Task<> MinicutLine::StartEventCoroutine(ScriptRow row) {
    // Looked up again on each row until the bundles give the font, then kept for the rows after.
    if (!mFont) {
        if (const auto font = session::AssetManager::Instance().getObject<Font>(kMinicutFont)) {
            mFont = *font;
        }
    }
    // Hidden even when the row names the same cut again: switching it off and on is what makes its
    // machine play from the start.
    if (mCurrentMinicut) mCurrentMinicut->GetObject().SetActive(false);
    // An entry whose reference has become null counts as missing; the cut is made anew and the
    // entry overwritten.
    if (const auto kept = mMinicutList.find(row->String_1);
        kept != mMinicutList.end() && kept->second) {
        mCurrentMinicut = kept->second;
        mCurrentMinicut->GetObject().SetActive(true);
    } else {
        mCurrentMinicut = MakeInsert<Minicut>(*this, row->String_1);
        if (!mCurrentMinicut) co_return;
        mCurrentMinicut->Initialize(mFont);
        mMinicutList[row->String_1] = mCurrentMinicut;
    }
    co_await NextFrame();
    co_await UntilStill(mCurrentMinicut->mAnim);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> MinicutLine::EndEventCoroutine(ScriptRow nextRow) {
    if (!IsRowOf(*nextRow, Code::A016)) {
        // Taken out of the field before the waits, so Current() is already null while the cut
        // plays out.
        if (const Ref<Minicut> shown = std::exchange(mCurrentMinicut, nullptr)) {
            const Ref<Animator> animator = shown->mAnim;
            if (animator) {
                animator->SetTrigger("End");
                co_await NextFrame();
                // A normalizedTime of 1 is the end of the state's first pass. A null animator also
                // ends the wait, so a cut that goes away meanwhile does not hold the story.
                co_await Until(
                    [animator] { return !animator || animator->GetState().normalizedTime >= 1; });
            }
            if (shown) shown->GetObject().SetActive(false);
        }
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- The cover

QM_COMPONENT(CoverObj);

void CoverObj::Describe(Schema<CoverObj>& s) {
    QM_FIELD(mTitleText);
    QM_FIELD(mSubTitleText);
}

// String_1 and String_2 are the title and subtitle, String_3 and String_4 their colour cells as
// Colour reads them.
void CoverObj::Initialize(const tables::ScriptTable& row) {
    Colour(*mTitleText, row.String_3);
    Colour(*mSubTitleText, row.String_4);
    mTitleText->SetText(Scene_Story::ReplaceString(row.String_1));
    mSubTitleText->SetText(Scene_Story::ReplaceString(row.String_2));
}

QM_COMPONENT(CoverLine);

void CoverLine::Describe(Schema<CoverLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mParent);
}

// Template and clips share one pattern: with seqTitle 12, "obj" gives "title12_logo_obj" and
// "start" gives "title12_logo_start".
std::string CoverLine::ClipName(std::string_view part) const {
    return Format("title{0}_logo_{1}", session::CacheDataManager::Instance().seqTitle, part);
}

Task<> CoverLine::StartEventCoroutine(ScriptRow row) {
    // The cover is made once and used again by later rows. When the template is missing,
    // mAnimation stays null and both tasks pass straight on to StoryEvent.
    if (!mPrefabGo) {
        const std::string name = ClipName("obj");
        const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
        if (original) {
            mPrefabGo = original->Clone(mParent ? mParent : Ref<Object>(&GetObject()));
            mAnimation = mPrefabGo->GetComponent<Animation>();
            mCoverObj = mPrefabGo->GetComponent<CoverObj>();
            UGUIUtil::RefreshShader(GetObject(), true);
        } else {
            Debug::LogErrorFormat("CoverLine : no cover {0}", name);
        }
    }
    if (mAnimation) {
        // The texts are filled in before the cover is switched on, so it does not appear with the
        // template's wording.
        if (mCoverObj) mCoverObj->Initialize(*row);
        mPrefabGo->SetActive(true);
        const std::string start = ClipName("start");
        mAnimation->Play(start);
        // Waits for half the clip only, so the row goes on while the rest still plays: a 3 second
        // clip holds it for 1.5 seconds.
        co_await Seconds(mAnimation->Length(start) / 2);
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CoverLine::EndEventCoroutine(ScriptRow nextRow) {
    if (mAnimation) co_await mAnimation->PlayToEnd(ClipName("end"));
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- The omnibus title card

QM_COMPONENT(OmnibusLine);

void OmnibusLine::Describe(Schema<OmnibusLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mTitleText);
    QM_FIELD(mSubTitleText);
    QM_FIELD(mAnim);
}

// Sends no trigger: it only fills in the texts and waits for the animation already running on the
// card to come to rest.
Task<> OmnibusLine::StartEventCoroutine(ScriptRow row) {
    mTitleText->SetText(Scene_Story::ReplaceString(row->String_1));
    mSubTitleText->SetText(Scene_Story::ReplaceString(row->String_2));
    co_await EndOfFrame();
    co_await UntilStill(mAnim);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> OmnibusLine::EndEventCoroutine(ScriptRow nextRow) {
    mAnim->SetTrigger("End");
    co_await EndOfFrame();
    co_await UntilStill(mAnim);
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- Animation inserts

QM_COMPONENT(PrefabAnimationControllerObj);

void PrefabAnimationControllerObj::Describe(Schema<PrefabAnimationControllerObj>& s) {
    // Registered by name, which lets the template's animation call it.
    QM_METHOD(ChangeBackground);
}

void PrefabAnimationControllerObj::OnCreate() {
    mAnim = GetComponent<Animator>();
    mParent = GetComponentInParent<PrefabAnimationControllerLine>();
}

void PrefabAnimationControllerObj::ChangeBackground() {
    // MakeInsert clones the template under its line, so the line is found among the parents; it is
    // looked up again here if OnCreate did not find it.
    if (!mParent) mParent = GetComponentInParent<PrefabAnimationControllerLine>();
    if (mParent) mParent->ChangeBackground();
}

QM_COMPONENT(PrefabAnimationControllerLine);

void PrefabAnimationControllerLine::Describe(Schema<PrefabAnimationControllerLine>& s) {
    s.Base<StoryEvent>();
}

// Does nothing before a row is current or without a scene. The transition is started as a task of
// the scene, so neither this line nor the animation waits for it.
void PrefabAnimationControllerLine::ChangeBackground() {
    if (!mCurrentScriptTable || !*Scene_Story::mSceneStory) return;
    Scene_Story& scene = **Scene_Story::mSceneStory;
    scene.StartTask(scene.TransitBackground(mCurrentScriptTable, false));
}

Task<> PrefabAnimationControllerLine::StartEventCoroutine(ScriptRow row) {
    Ref<PrefabAnimationControllerObj> next;
    if (const auto kept = mPrefabs.find(row->String_1); kept != mPrefabs.end() && kept->second) {
        next = kept->second;
    } else {
        next = MakeInsert<PrefabAnimationControllerObj>(*this, row->String_1);
        // Leaves before mCurrentPrefab is touched, so the insert shown before stays up when the
        // new one cannot be made.
        if (!next) co_return;
        mPrefabs[row->String_1] = next;
    }
    // One of a kind on screen: another template takes the place of the one shown.
    if (mCurrentPrefab && mCurrentPrefab != next) mCurrentPrefab->GetObject().SetActive(false);
    mCurrentPrefab = next;
    next->GetObject().SetActive(true);
    const Ref<Animator> animator = next->Anim();
    // String_2 names the trigger, so successive rows with the same String_1 can step one template
    // through several animations.
    if (animator) animator->SetTrigger(row->String_2);
    co_await NextFrame();
    co_await UntilStill(animator);
    // Set only once the animation is at rest; set earlier, the story could move on in the middle
    // of it.
    Scene_Story::mAutoClick = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> PrefabAnimationControllerLine::EndEventCoroutine(ScriptRow nextRow) {
    if (!IsRowOf(*nextRow, Code::A021)) {
        if (const Ref<PrefabAnimationControllerObj> shown =
                std::exchange(mCurrentPrefab, nullptr)) {
            const Ref<Animator> animator = shown->Anim();
            if (animator) {
                animator->SetTrigger("End");
                co_await NextFrame();
                co_await UntilStill(animator);
            }
            // Checked again because the object may have gone during the waits.
            if (shown) shown->GetObject().SetActive(false);
        }
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
