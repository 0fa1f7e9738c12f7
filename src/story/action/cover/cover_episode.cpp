/*
 * Shows an episode's title card by cloning a template named after the current title's sequence
 * number. StartAction makes the card on first use, has Cover_EpisodeObj fill it from the line's
 * "SA_17", and plays the start clip; EndAction plays the end clip on the same Animation.
 * CreateCover sets both component references together, so an unset mAnimation tells EndAction that
 * there is no card to take away. A card that cannot be made or filled is logged, and the chapter
 * goes on.
 */
#include "story/action/cover/cover_episode.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using engine::Task;

/// The fields of "SA_17".
enum Field { kTitle = 0, kSubtitle, kTitleColour, kSubtitleColour };

// "A%B" gives the gradation {A, A, B, B}. With no "%", or with more than one, the whole string
// goes to HexToColor as a single colour.
void Paint(ui::TextEx& text, const std::string& colours) {
    const auto pair = engine::Split(colours, '%');
    if (pair.size() == 2) {
        const engine::Color first = core::UGUIUtil::HexToColor(pair[0]);
        const engine::Color second = core::UGUIUtil::HexToColor(pair[1]);
        text.SetUseGradation(true);
        text.SetColor(engine::Color::White());
        text.GradationColors() = {first, first, second, second};
    } else {
        // The card is reused for later episodes, so a gradation left on by an earlier one has to
        // be switched off here.
        text.SetUseGradation(false);
        text.SetColor(core::UGUIUtil::HexToColor(colours));
    }
}

// With title sequence 7 and "start" the result is "title7_logo_start". A title's animation must
// hold clips named by this pattern.
std::string ClipName(const char* which) {
    return engine::Format("title{0}_logo_{1}", GameAdmin::TitleSeq(), which);
}

}  // namespace

QM_COMPONENT(Cover_EpisodeObj);

void Cover_EpisodeObj::Describe(engine::Schema<Cover_EpisodeObj>& s) {
    QM_FIELD(mTitleText);
    QM_FIELD(mSubTitleText);
}

// Fields are read by position. The colours come first and through at(), so with fewer than four
// fields this throws before either text is replaced, and StartAction's catch logs it.
void Cover_EpisodeObj::Initialize(const Script& current) {
    const auto card = current.FindParamType("SA_17");
    if (!card) return;
    const auto fields = GameUtility::Split(card->param, SplitType::Comma);
    Paint(*mTitleText, fields.at(kTitleColour));
    Paint(*mSubTitleText, fields.at(kSubtitleColour));
    mTitleText->SetText(fields[kTitle]);
    mSubTitleText->SetText(fields[kSubtitle]);
}

QM_COMPONENT(Cover_Episode);

bool Cover_Episode::CreateCover() {
    if (mCover_EposodeObj) return true;
    const std::string name = engine::Format("title{0}_logo_obj", GameAdmin::TitleSeq());
    const auto original = session::AssetManager::Instance().getTemplate(name);
    if (!original) return false;
    const auto cover = original->Clone(&GetObject());
    const auto card = cover->GetComponent<Cover_EpisodeObj>();
    const auto animation = cover->GetComponent<engine::Animation>();
    // Half a card is none: kept, it would be taken for a whole one by the next line.
    if (!card || !animation) {
        cover->Destroy();
        return false;
    }
    mCover_EposodeObj = card;
    mAnimation = animation;
    core::UGUIUtil::RefreshShader(GetObject(), true);
    return true;
}

Task<> Cover_Episode::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    if (!currentScript.FindParamType("SA_17")) co_return;
    // A title without its card goes on without one.
    bool shown = false;
    // Covers both making and filling the card, since a malformed "SA_17" throws from Initialize.
    // Either failure ends in the log below instead of leaving the coroutine.
    try {
        shown = CreateCover();
        if (shown) mCover_EposodeObj->Initialize(currentScript);
    } catch (const std::exception& error) {
        Debug::LogError(error.what());
        shown = false;
    }
    if (!shown) {
        Debug::LogError(engine::Format("Cover_Episode : title{0}_logo_obj could not be shown.",
                                       GameAdmin::TitleSeq()));
        co_return;
    }
    const std::string clip = ClipName("start");
    mAnimation->Play(clip);
    // Waits for half the clip: a start clip of 3 seconds hands control back after 1.5 while the
    // rest is still playing. EndAction waits for its full clip.
    co_await engine::Seconds(mAnimation->Length(clip) / 2);
}

Task<> Cover_Episode::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    if (!mAnimation) co_return;
    const std::string clip = ClipName("end");
    mAnimation->Play(clip);
    co_await engine::Seconds(mAnimation->Length(clip));
}

}  // namespace quillmere::action
