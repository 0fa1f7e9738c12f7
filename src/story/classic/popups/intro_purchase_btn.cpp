/*
 * Offers two ready-made looks over the base button's SetBtn, each with its own fixed picture
 * names; only the purchase look passes a price and a box for it.
 */
#include "story/classic/popups/intro_purchase_btn.h"

#include "engine/scene/schema.h"

namespace quillmere::classic {

QM_COMPONENT(IntroPurchaseBtn);

void IntroPurchaseBtn::Describe(engine::Schema<IntroPurchaseBtn>& s) {
    s.Base<PurchaseBtn>();
}

void IntroPurchaseBtn::SetNormalBtn(Action action, std::string_view btnText) {
    SetBtn(std::move(action), "btn_talk_a", btnText, "", "");
}

void IntroPurchaseBtn::SetPurchaseBtn(Action action, std::string_view btnText,
                                      std::string_view price) {
    SetBtn(std::move(action), "btn_talk_b", btnText, "btn_talk_b_box", price);
}

}  // namespace quillmere::classic
