#pragma once

#include "engine/scene/component.h"

namespace quillmere::qa {

/// The developer tools' opener of the shop's ready views that no screen hosts: it fills the short
/// list of gem packs and the purchase items placed below it from the catalogue, and opens the
/// purchase confirmation for the first ticket pack.
class ShopViewsExample final : public engine::Component {
public:
    static void Describe(engine::Schema<ShopViewsExample>& s);

    void OnClickPurchase();

private:
    void OnStart() override;
};

}  // namespace quillmere::qa
