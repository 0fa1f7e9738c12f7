/*
 * Works out the ticket marker for a chapter and the picture of the ticket to be spent, both from
 * what the session store holds at the moment of the call.
 */
#include "titlehome/story_ticket.h"

#include "engine/gfx/sprite.h"
#include "records/commerce/wealth_data.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "session/delivery/asset_manager.h"
#include "session/event_state.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::titlehome {

using session::Store;

std::string StoryTicketPrice::Text() const {
    // The price of a chapter is always one ticket.
    return free ? ui::TextTranslator::Translate("{Text_ticket_free}") : "-1";
}

StoryTicketPrice StoryTicketPriceOf(const records::TitleData& title, int chapter) {
    StoryTicketPrice price;
    const auto record = Store().GetChapterData(chapter);
    price.payingDate = record ? static_cast<double>(record->paying_start_date) : 0;
    // Here the price stays unshown and free, with payingDate kept. With playMaxChapter at 5,
    // chapters up to 4 end here, while chapter 5 may still cost a ticket.
    if (price.payingDate <= 0 || chapter <= title.playMaxChapter - 1 ||
        title.chapter_start_date > 0 || title.allinone_title) {
        return price;
    }
    price.shown = true;
    // The ticket is due from the paid-from second itself; a sale below overrides that.
    price.free = Store().serverTimestamp() < price.payingDate;
    if (Store().Events().isSaleEvent("SALE_TICKET", chapter)) {
        price.free = true;
        price.freeBySale = true;
    }
    return price;
}

std::shared_ptr<engine::Sprite> StoryTicketIcon() {
    const int title = Store().inventory.storyTitle_Ticket.Get() > 0 ? Store().seqTitle : 0;
    const auto goods = Store().GetItemGoods(title, core::Enums::GoodsType::story_ticket);
    if (!goods || goods->icon_thumnail.empty()) return nullptr;
    return session::AssetManager::Instance().getObject<engine::Sprite>(goods->icon_thumnail);
}

}  // namespace quillmere::titlehome
