#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// A button with a label and a price tag, dressed in sprites of the loaded bundles.
class PurchaseBtn : public engine::Component {
public:
    using Action = std::function<void()>;

    static void Describe(engine::Schema<PurchaseBtn>& s);

    /// An empty `btnText` hides the label, and an empty `priceTagImgName` the tag.
    virtual void SetBtn(Action action, std::string_view btnImgName, std::string_view btnText,
                        std::string_view priceTagImgName, std::string_view price);

private:
    engine::Ref<engine::Image> mPriceTagImg;
    engine::Ref<engine::Text> mBtnText;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<engine::Button> mBtn;
};

}  // namespace quillmere::popups
