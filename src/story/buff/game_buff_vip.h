#pragma once

#include <cstdint>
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
    /// What may cover the offers. Each holds them aside until it lets them back, so that one
    /// that ends under another does not bring them back over it.
    enum class Cover : std::uint8_t { Command = 1, Messenger = 2, Call = 4, PaidChoice = 8 };
    /// Shown and tappable, or gone from sight and from taps, around a story's own offers.
    void OnUI() { StandAside(Cover::Command, false); }
    void OffUI() { StandAside(Cover::Command, true); }
    void StandAside(Cover by, bool aside);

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
    std::uint8_t mCovers = 0;
};

}  // namespace quillmere::buff
