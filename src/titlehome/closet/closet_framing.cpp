#include "titlehome/closet/closet_framing.h"

#include "engine/anim/tween.h"
#include "engine/scene/object.h"

namespace quillmere::titlehome {

using namespace engine;

void FrameBesideCloset(Object& moved, const Object& figures, bool closetOpen, bool kneesUp,
                       ClosetDrop drop) {
    constexpr float kSeconds = 0.3F;
    const float closetScale = kneesUp ? 0.55F : 0.33F;
    const float closetY = kneesUp ? drop.kneesUp : drop.whole;
    TweenScale(moved, closetOpen ? closetScale : 1.0F, kSeconds).SetEase(Ease::OutCubic);
    TweenAnchoredY(moved, closetOpen ? closetY : 0.0F, kSeconds).SetEase(Ease::OutCubic);
    // A bubble's own scale in the figure's template, and the share of it shown beside the closet.
    constexpr float kBubbleScale = 1.22F;
    constexpr float kClosetBubble = 0.4F;
    const float bubbleScale =
        closetOpen ? kBubbleScale * kClosetBubble / closetScale : kBubbleScale;
    for (const Ref<Object>& figure : figures.Children()) {
        if (const Ref<Object> bubble = figure->Find("SkeletonGraphic/Speech")) {
            TweenScale(*bubble, bubbleScale, kSeconds).SetEase(Ease::OutCubic);
        }
    }
}

}  // namespace quillmere::titlehome
