#pragma once

#include <memory>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::buff {

/// The story screen's offers of what would make reading easier: the premium subscription for a
/// player who has none, and the running title's all-in-one pass while one is on sale. A player who
/// owns the pass is offered neither.
class GameBuff_Vip final : public engine::Component {
public:
    static void Describe(engine::Schema<GameBuff_Vip>& s);

    /// Offers the premium subscription.
    void BuyVIP();
    /// Offers the running title's all-in-one pass.
    void OnClick_Allinone();
    /// Shown and tappable, or gone from sight and from taps, around a story's own offers.
    void OnUI();
    void OffUI();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Draw();

    engine::Ref<engine::Image> mVipIcon;
    engine::Ref<engine::Image> mAllinoneIcon;
    /// The global service's look, then the Korean one's.
    std::vector<std::shared_ptr<engine::Sprite>> mVipImage;
    std::vector<std::shared_ptr<engine::Sprite>> mAllinoneImage;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::CompositeDisposables mBuffChoice;
    engine::CompositeDisposables mAllinone;
};

}  // namespace quillmere::buff
