/*
 * Fills the list of title sales with one card per title. SaleEventManager walks the sales once at
 * creation and keeps each card in mEventTitle, so that a further sale of the same title goes to
 * the card already there. PreSaleEvent shows the title, end date, descriptions and poster, and a
 * tap opens the title's prologue popup.
 */
#include "popups/events/sale_event.h"

#include "core/util/ugui_util.h"
#include "engine/canvas/image.h"
#include "engine/gfx/texture.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "records/events/sale_event.h"
#include "session/delivery/file_down_manager.h"
#include "session/event_state.h"
#include "session/store.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using session::Store;

QM_COMPONENT(PreSaleEvent);
QM_COMPONENT(SaleEventManager);

std::string SaleEndDate(std::int64_t endSeconds) {
    return UGUIUtil::CountryFromUnixTimestamp(static_cast<double>(endSeconds))
        .ToString("yyyy.MM.dd");
}

void PreSaleEvent::Describe(Schema<PreSaleEvent>& s) {
    QM_FIELD(Image_poster);
    QM_FIELD(Text_title);
    QM_FIELD(Text_summary);
    QM_FIELD(Text_Date);
    QM_METHOD(OnClick);
}

void PreSaleEvent::SaleEventSetting(const records::SaleEventData& sale) {
    // Kept for OnClick, which has no other way to tell which title the card stands for.
    mSeq_title = sale.seq_title;
    const auto title = Store().GetTitleData(sale.seq_title);
    Text_title->SetText(title ? Store().GetLocalizationData(title->localization_name) : "");
    Text_Date->SetText(ui::Phrase("{Text_sale_event_1}", SaleEndDate(sale.end_date_timeStamp)));
    // Descriptions add up over calls: sales A and B of one title leave A and B on two lines. The
    // date above is replaced instead, so it is that of the last sale given.
    mEventMes += sale.event_desc + "\n";
    Text_summary->SetText(mEventMes);
    // The texts are already set at this point, so a title without a thumb still gets a full card,
    // only without a poster.
    if (!title || title->thumb.empty()) return;
    session::FileDownManager::Instance().GetImageLoad(
        title->thumb, Store().GetImageCrcData(title->thumb),
        Guard([this](std::shared_ptr<Texture> poster) {
            // A poster that does not come leaves the card without a picture.
            if (poster) Image_poster->SetTexture(std::move(poster));
        }));
}

void PreSaleEvent::OnClick() {
    BasePopupManager::Instance().OpenTitleProloguePopup(mSeq_title, false, false);
}

void SaleEventManager::Describe(Schema<SaleEventManager>& s) {
    s.Field("PreSaleEvent", &SaleEventManager::mCard);
    QM_FIELD(mContent);
}

void SaleEventManager::OnCreate() {
    const auto sales = Store().Events().saleEventListData();
    int position = 0;
    for (const auto& sale : sales) {
        // A sale of a title that the catalogue lacks has nothing to show, and no card.
        if (!sale || !Store().GetTitleData(sale->seq_title)) continue;
        // A known title fills its card again and takes no new position: sales of titles 5, 5 and 8
        // use the children at 1 and 2.
        if (const auto card = mEventTitle.find(sale->seq_title); card != mEventTitle.end()) {
            card->second->GetComponent<PreSaleEvent>()->SaleEventSetting(*sale);
            continue;
        }
        // The container's first child is no card.
        const int index = ++position;
        const Ref<Object> card =
            index < mContent->ChildCount() ? mContent->Child(index) : mCard->Clone(mContent);
        card->SetActive(true);
        card->GetComponent<PreSaleEvent>()->SaleEventSetting(*sale);
        mEventTitle[sale->seq_title] = card;
    }
    // With no card at all the whole section is hidden.
    GetObject().SetActive(!mEventTitle.empty());
}

}  // namespace quillmere::popups
