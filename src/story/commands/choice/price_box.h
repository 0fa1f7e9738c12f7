#pragma once

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"
#include "net/choice.h"

namespace quillmere::engine {
class LayoutGroup;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

using net::ChoiceState;

/// The price tag on a choice button of either engine. Its template is "story/PriceBox".
class PriceBox final : public engine::Component {
public:
    static void Describe(engine::Schema<PriceBox>& s);

    /// `useBuff`: the choice buff and the choice sale apply. `rewardType`: shown even when free.
    /// Call `Dispose` first when it already shows a price.
    void SetPrice(ChoiceState state, int price, bool useBuff, bool rewardType);
    /// Stops following the buff and the all-in-one pass.
    void Dispose();

    engine::Ref<engine::Object> mSaleTag;

private:
    void Show(bool withIcon);
    void SetPadding(float left);
    void DrawPrice(int price, bool useBuff, bool buff);

    engine::Ref<engine::Text> mPriceText;
    engine::Ref<engine::Object> mWealthIcon;
    engine::Ref<engine::LayoutGroup> mLayoutGroup;
    engine::CompositeDisposables mDisposable;
    engine::CompositeDisposables mAllinoneDisposable;
};

}  // namespace quillmere::commands
