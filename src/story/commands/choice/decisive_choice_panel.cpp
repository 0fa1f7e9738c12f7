/*
 * Plays a choice row on a panel made specially for the current title. The start clones the title's
 * template, picks the layout that matches the number of answers, fills the buttons and lets the
 * animator bring them in. A picked button reports its number to the panel, which hands it to the
 * animator at the end so that the matching exit can play. If the panel cannot be set up, it is
 * taken down again and the base event runs without it. Both ends of the event therefore have to
 * work with no panel present.
 */
#include "story/commands/choice/decisive_choice_panel.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/tables/characters/character_table_manager.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

void SetBuiltInSprite(const Ref<Image>& image, const std::string& path) {
    // The gauges and the long-tap picture are optional in a template.
    if (!image) return;
    image->ShowPicture(Assets::Current().BuiltIn().Load<Sprite>(path));
}

}  // namespace

// ---- DecisiveChoice

QM_COMPONENT(DecisiveChoice);

void DecisiveChoice::Describe(Schema<DecisiveChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(_lbText);
    QM_FIELD(_longTap);
    QM_FIELD(_canvasgroup);
}

void DecisiveChoice::Initialize() {
    Choice::Initialize();
    // The pictures belong to the long-tap style; other click types keep those of the template.
    if (clickType() == ChoiceClickType::LONG_TAP) {
        if (_longTap) _longTap->SetActive(false);
        SetBuiltInSprite(_longTap, "Image/Story/btn_choice_t");
        SetBuiltInSprite(mLeftGauge, "Image/Story/btn_choice_t1");
        SetBuiltInSprite(mRightGauge, "Image/Story/btn_choice_t2");
    }
    SetActive(true);
    _root = GetComponentInParent<DecisiveChoicePanel>();
}

void DecisiveChoice::OnClick() {
    // A tap that is not taken, on a locked answer or while another is on its way, picks nothing.
    const bool taken = TakesTap();
    // TakesTap is asked before this call, so nothing the base click changes can affect the result.
    Choice::OnClick();
    if (taken && onPicked) onPicked();
}

void DecisiveChoice::ResetGuage() {
    // The direction set below has to come after this shared setup in order to be the one that
    // remains.
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
    // Both rings of the decisive answer turn the same way.
    if (mRightGauge) mRightGauge->SetFillClockwise(true);
}

std::string DecisiveChoice::description() const {
    return _lbText ? _lbText->GetText() : "";
}

void DecisiveChoice::SetDescription(std::string_view text) {
    if (_lbText) _lbText->SetText(text);
}

void DecisiveChoice::SetObject(int index, std::string typeString, std::string command,
                               std::string isObtain) {
    // The text is set first because the next line moves typeString away.
    SetDescription(Scene_Story::ReplaceString(typeString));
    Choice::SetObject(index, std::move(typeString), std::move(command), std::move(isObtain));
}

// The gauges take no time to fill, so the press itself is the click.
Task<> DecisiveChoice::FillGauge() {
    if (_longTap) _longTap->SetActive(true);
    // Both gauges jump to full, so the reader sees a completed press together with the click.
    ui::FillPressGauges(mLeftGauge, mRightGauge, 1);
    OnClick();
    co_return;
}

void DecisiveChoice::BoxOut() {
    Choice::BoxOut();
    if (_longTap) _longTap->SetActive(false);
}

// Stops the button from receiving taps while leaving it visible for the exit animation. Without a
// canvas group it does nothing.
void DecisiveChoice::Close() {
    if (!_canvasgroup) return;
    _canvasgroup->SetBlocksRaycasts(false);
    _canvasgroup->SetInteractable(false);
}

// ---- DecisiveChoicePanel

QM_COMPONENT(DecisiveChoicePanel);

void DecisiveChoicePanel::Describe(Schema<DecisiveChoicePanel>& s) {
    s.Base<StoryEvent>();
}

std::string DecisiveChoicePanel::talk() const {
    return _lbTalk ? _lbTalk->GetText() : "";
}

void DecisiveChoicePanel::SetTalk(std::string_view text) {
    if (_lbTalk) _lbTalk->SetText(text);
}

// Builds the panel and binds the row to it, returning false at the first thing that is lacking. A
// failure can leave a half-built panel behind, so the caller has to call release() afterwards.
bool DecisiveChoicePanel::init(const ScriptRow& row) {
    const int title = session::CacheDataManager::Instance().seqTitle;
    const std::string name = Format("title{0}_decisivechoicepanel", title);
    const Ref<Object> panel = session::AssetManager::Instance().getTemplate(name);
    if (!panel) {
        Debug::LogErrorFormat("DecisiveChoicePanel : title {0} has no panel {1}", title, name);
        return false;
    }
    // Kept in the member at once, so that release() can destroy the clone if a later step fails.
    mPanel = panel->Clone(GetObject());
    _animator = mPanel->GetComponent<Animator>();
    if (!_animator) {
        Debug::LogErrorFormat("DecisiveChoicePanel : {0} has no state machine at its root", name);
        return false;
    }
    core::UGUIUtil::RefreshShader(GetObject(), true);
    // Inactive children are searched too, because parts of the template may start hidden.
    _character = mPanel->GetComponentInChildren<classic::Character>(Inactive::Include);
    const Ref<Object> talkBox = mPanel->Find("CharacterPart/choice_talk_box");
    _lbTalk = talkBox ? talkBox->GetComponentInChildren<Text>(Inactive::Include) : nullptr;

    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // The layout is found by name from the number of texts: two answers look for "Choice2_Part".
    const Ref<Object> part = mPanel->FindDeep(Format("Choice{0}_Part", texts.size()));
    if (!part) {
        Debug::LogErrorFormat("DecisiveChoicePanel : {0} has no layout for {1} answers", name,
                              texts.size());
        return false;
    }
    // Only the layout for this number of answers shows.
    part->SetActive(true);
    _choices = part->GetComponentsInChildren<DecisiveChoice>(Inactive::Include);
    // Spare buttons or commands are accepted, but each text needs one of both: 3 texts with 2
    // commands fail.
    if (_choices.size() < texts.size() || commands.size() < texts.size()) {
        Debug::LogErrorFormat("DecisiveChoicePanel : row {0} has {1} answers for {2} buttons",
                              row->idx, texts.size(), _choices.size());
        return false;
    }

    const std::string line = Scene_Story::ReplaceString(row->String_1);
    SetTalk(line);
    // A row without a spoken line shows no empty talk box.
    if (talkBox) talkBox->SetActive(!IsBlank(line));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        _choices[i]->SetObject(static_cast<int>(i), texts[i], commands[i], "0");
        // The number is counted from 1, so the first button reports 1 and the second 2. The index
        // is captured by value because the loop variable is gone by the time of the click.
        _choices[i]->onPicked = [this, i] { _selectedIndex = static_cast<int>(i) + 1; };
    }
    // Reached only when everything is in place, so a failed setup leaves this switch untouched.
    classic::TouchPanel::Instance()->SetState(false);
    return true;
}

// Drops every reference into the clone along with the clone itself. Calling it again, or with no
// panel made, changes nothing, which the failed start relies on because the end calls it once
// more.
void DecisiveChoicePanel::release() {
    if (mPanel) mPanel->Destroy();
    mPanel = nullptr;
    _animator = nullptr;
    _lbTalk = nullptr;
    _character = nullptr;
    _choices.clear();
}

Task<> DecisiveChoicePanel::AwaitAnimator() {
    // One frame passes first, so that the animator can react to a value just set before its state
    // is tested.
    co_await NextFrame();
    // The animator is tested on each pass, so the wait also ends if release() clears it meanwhile.
    co_await While([this] { return _animator && _animator->IsPlaying(0); });
}

Task<> DecisiveChoicePanel::StartEventCoroutine(ScriptRow row) {
    if (!init(row)) {
        // The title's panel cannot show this row: the story goes on without it.
        release();
        classic::TouchPanel::Instance()->SetState(true);
        co_return co_await StoryEvent::StartEventCoroutine(row);
    }
    mNotUseAutoPlay = true;
    _currentPartInfo = row->String_5;
    if (_character) {
        _character->NewCharacter(
            row->Int_1,
            tables::CharacterTableManager::Instance().GetCostumeInfo(row->Int_1, row->String_5),
            Vec2(0), 1, true);
    }
    // The opening animation runs out before the number of answers is given, which keeps the two
    // stages apart.
    co_await AwaitAnimator();
    _animator->SetInteger("choicesCount", choicesCount());
    co_await StoryEvent::StartEventCoroutine(row);
}

void DecisiveChoicePanel::EndEvent(ScriptRow nextRow) {
    // The buttons are closed here, before the end coroutine runs, so a second answer cannot be
    // tapped in between.
    for (const Ref<DecisiveChoice>& button : _choices) button->Close();
    StoryEvent::EndEvent(std::move(nextRow));
}

Task<> DecisiveChoicePanel::EndEventCoroutine(ScriptRow nextRow) {
    // There is no animator after a failed start, so the end goes straight on to the base event.
    if (_animator) {
        for (const Ref<DecisiveChoice>& button : _choices) button->Close();
        // Set before the wait, so that the exit for the picked answer plays to its end before the
        // panel is destroyed.
        _animator->SetInteger("selectedIndex", _selectedIndex);
        co_await AwaitAnimator();
    }
    release();
    co_await StoryEvent::EndEventCoroutine(nextRow);
    // Undoes the switch made in init() once the base event has ended; after a failed start it is
    // already on.
    classic::TouchPanel::Instance()->SetState(true);
}

}  // namespace quillmere::commands
