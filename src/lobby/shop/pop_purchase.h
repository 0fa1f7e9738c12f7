#pragma once

#include <memory>
#include <string_view>

#include "core/enums.h"
#include "popups/basic/message_boxes.h"

namespace quillmere::engine {
class Graphic;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// Asks before a purchase: what it is, and what it costs in gems or money.
class PopPurchase final : public popups::MessageBox {
public:
    static void Describe(engine::Schema<PopPurchase>& s);

    /// A raw price above 0 is shown struck beside the final one. Empty labels take the usual words.
    void MesSetting(std::string_view title, std::shared_ptr<engine::Sprite> thumbnail,
                    std::string_view mes, Enums::PayType type, int finalPrice, int rawPrice,
                    Enums::ButtonType btnType, std::string_view yes, std::string_view no);

private:
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Graphic> Graphic_typeGem;
    engine::Ref<engine::Graphic> Graphic_typeCash;
    engine::Ref<engine::Image> Image_thumbnail;
    engine::Ref<engine::Text> Text_rawPrice;
    engine::Ref<engine::Text> Text_finalPrice;
    engine::Ref<engine::Object> mRawPriceRoot;
};

}  // namespace quillmere::lobby
