#pragma once

#include "popups/purchase_btn.h"

namespace quillmere::classic {

/// A button of a title's intro screen, in a free and a paid look.
class IntroPurchaseBtn final : public popups::PurchaseBtn {
public:
    static void Describe(engine::Schema<IntroPurchaseBtn>& s);

    void SetNormalBtn(Action action, std::string_view btnText);
    void SetPurchaseBtn(Action action, std::string_view btnText, std::string_view price);
};

}  // namespace quillmere::classic
