#include "titlehome/closet/closet_framing.h"

#include "engine/anim/tween.h"
#include "engine/scene/object.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {

using namespace engine;

void FrameBesideCloset(Object& moved, const Object& figures, bool closetOpen, bool kneesUp,
                       ClosetDrop drop) {
    constexpr float kSeconds = 0.3F;
    const float closetScale = kneesUp ? 0.55F : 0.33F;
    const float closetY = kneesUp ? drop.kneesUp : drop.whole;
    TweenScale(moved, closetOpen ? closetScale : 1.0F, kSeconds).SetEase(Ease::OutCubic);
    TweenAnchoredY(moved, closetOpen ? closetY : 0.0F, kSeconds).SetEase(Ease::OutCubic);
    // A bubble's own scale and place in the figure's template, and the share of it shown beside
    // the closet. A whole figure's head stands too near the title for the bubble to fit above it,
    // so the bubble stands to the left of the head, where the menu's column was.
    constexpr float kBubbleScale = 1.22F;
    constexpr Vec2 kBubblePlace{90.0F, -60.0F};
    constexpr Vec2 kBesideHead{-700.0F, -420.0F};
    constexpr float kClosetBubble = 0.75F;
    const bool beside = closetOpen && !kneesUp;
    const float bubbleScale =
        closetOpen ? kBubbleScale * kClosetBubble / closetScale : kBubbleScale;
    for (const Ref<Object>& figure : figures.Children()) {
        if (const Ref<Object> bubble = figure->Find("SkeletonGraphic/Speech")) {
            TweenScale(*bubble, bubbleScale, kSeconds).SetEase(Ease::OutCubic);
            TweenAnchoredPosition(*bubble, beside ? kBesideHead : kBubblePlace, kSeconds)
                .SetEase(Ease::OutCubic);
            if (const auto speech = bubble->GetComponent<PreCharSpeech>())
                speech->StandBesideCloset(beside);
        }
    }
}

}  // namespace quillmere::titlehome
