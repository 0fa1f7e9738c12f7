/*
 * Holds the steps that several kinds of answer row share: making and placing the burst, settling
 * and clearing the answers, timing by animator state and fitting sprites. A row makes its burst
 * once, hidden, and passes it back when an answer is taken. A missing burst or animator is
 * tolerated throughout, so callers need no checks of their own.
 */
#include "story/commands/choice/choice_line_parts.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/commands/choice/text_box_choice.h"
#include "story/tables/managers/ui_type_manager.h"

namespace quillmere::commands {

using namespace engine;

Ref<Object> MakeChoiceParticle(std::string_view prefix, const Ref<Object>& parent) {
    const int title = session::CacheDataManager::Instance().seqTitle;
    const std::string kind = tables::UITypeManager::Instance().GetChoiceParticleType(title);
    const Ref<Object> particle = Assets::FindTemplate(Format("{0}_{1}", prefix, kind));
    if (!particle) return nullptr;
    Ref<Object> made = particle->Clone(parent);
    core::UGUIUtil::RefreshShader(*made, true);
    made->SetActive(false);
    return made;
}

void BurstOn(const Ref<Object>& particle, const Component& button) {
    if (!particle) return;
    // Placed before it is activated, so the burst does not show for a moment where it was last
    // used.
    particle->GetTransform().SetWorldPosition(button.GetTransform().WorldPosition());
    particle->SetActive(true);
}

void SettleAnswers(const std::vector<Ref<TextBoxChoice_GaugeType>>& buttons,
                   const std::string& speaker, std::optional<Color> speakerColor,
                   const Ref<Object>& particle) {
    for (const auto& button : buttons) {
        if (button->mIsSelect) {
            classic::AddToBackLog(classic::PopupBackLog::LogType::TYPE_A,
                                  {.script = button->mText->GetText(),
                                   .name = speaker,
                                   .isChoice = true,
                                   .nameColor = speakerColor});
            BurstOn(particle, *button);
        } else {
            button->GrayTween();
        }
        // Buttons that the row left hidden have no end clip to play.
        if (button->IsActiveSelf()) button->EndAnimation();
    }
}

void PutAwayAnswers(const std::vector<Ref<TextBoxChoice_GaugeType>>& buttons) {
    for (const auto& button : buttons) {
        button->SetActive(false);
        button->ChoiceBoxReset();
    }
}

float StateLength(const Ref<Animator>& animator) {
    // Without an animator the length is 0, so a wait based on it adds no time.
    return animator ? animator->GetState().length : 0;
}

Vec2 FittedSize(Vec2 size, float limit) {
    // The longer side becomes the limit and the other keeps the ratio: 400 by 200 with a limit of
    // 100 gives 100 by 50. A square over the limit is handled here too.
    if (size.x >= size.y && size.x > limit) return {limit, size.y / size.x * limit};
    // The same for tall sprites: 200 by 400 with a limit of 100 gives 50 by 100.
    if (size.y >= size.x && size.y > limit) return {size.x / size.y * limit, limit};
    return size;
}

void ShowFitted(Image& image, std::shared_ptr<Sprite> sprite, float limit) {
    // The size is read before the sprite is moved away on the next line; no sprite gives a size of
    // zero.
    const Vec2 size = sprite ? sprite->Size() : Vec2(0);
    image.SetSprite(std::move(sprite));
    image.GetTransform().SetSizeDelta(FittedSize(size, limit));
}

}  // namespace quillmere::commands
