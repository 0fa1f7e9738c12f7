#pragma once

#include <memory>
#include <string_view>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// Asks a reader who holds a dress ticket how to pay for a costume of the story: with a ticket
/// (yes) or with gems (no). Closing it cancels the choice.
class PopDressBuy final : public engine::Component {
public:
    static void Describe(engine::Schema<PopDressBuy>& s);

    /// Without a name it asks about the costume on screen.
    void DressBuySetting(std::string_view dressName, int price);
    /// Opens the shop on its gems.
    void OnClick();

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowTickets();

    engine::Ref<engine::Text> Text_Gem;
    engine::Ref<engine::Text> Text_Ticket_All;
    engine::Ref<engine::Text> Text_Ticket_Title;
    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_price;
    engine::Ref<engine::Image> Image_Ticket_All;
    engine::Ref<engine::Image> Image_Ticket_Title;
    engine::Ref<engine::Image> Image_Ticket;
    engine::Ref<engine::Object> DressTicketTitle;
    engine::CompositeDisposables _inventoryDisposableGem;
};

}  // namespace quillmere::popups
