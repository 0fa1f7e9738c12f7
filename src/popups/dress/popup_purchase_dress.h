#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct DressItemData;
struct DressRoomData;
struct DressSetData;
struct EffectGroupData;
}  // namespace quillmere::records

namespace quillmere::popups {

/// Sells one entry of a title's closet for gems or for a dress ticket. Before it sells, it may
/// offer the package that the entry belongs to, or the set that holds a single costume. After a
/// purchase it asks its owner to put the entry on.
class PopupPurchaseDress final : public engine::Component {
public:
    using Effects = std::vector<std::shared_ptr<records::EffectGroupData>>;
    /// Puts the entry on (or takes it off) with the effects of a set's parts.
    using PutDress = std::function<void(bool on, const Effects& effects)>;

    static void Describe(engine::Schema<PopupPurchaseDress>& s);

    /// Shows the entry, to be paid with one dress ticket when `ticket`.
    void Init(std::shared_ptr<records::DressRoomData> entry, bool ticket);
    void SetData(std::shared_ptr<records::DressRoomData> entry);
    std::shared_ptr<records::DressRoomData> data() const { return mData; }
    const PutDress& onPutDress() const { return mPutDressHandler; }
    void SetOnPutDress(PutDress handler) { mPutDressHandler = std::move(handler); }
    void OnClick_Buy();
    /// Buys the entry; with `allinone`, as the title's all-in-one pass allows, whatever the gems.
    void PurchaseWithCurrentRoomData(bool allinone);

    /// The price texts read back as numbers, or -1; they are written as "#,##0".
    int rawPrice() const;
    void SetRawPrice(int gems);
    int price() const;
    void SetPrice(int gems);
    std::string info() const;
    void SetInfo(std::string_view text);
    std::string title() const;
    void SetTitle(std::string_view text);
    bool isHot() const;
    void SetIsHot(bool on);
    bool isNew() const;
    void SetIsNew(bool on);
    bool doSale() const;
    void SetDoSale(bool on);

private:
    void OnDisable() override;
    void setData(bool setAdvice, bool promotionAdvice);
    void setSingleItemData(const std::shared_ptr<records::DressItemData>& item);
    void setSetItemsData(const std::shared_ptr<records::DressSetData>& set);
    void setAdviceSetData(const std::shared_ptr<records::DressSetData>& set);
    void setAdvicePromotionData();
    void setPutDirectlyData();
    void showVariant(bool advice, bool putDirectly, bool set);
    void showTip(const engine::Ref<engine::Text>& tip);
    void addComposition(const records::DressItemData& item);
    void TicketUI(int price);
    void createFactors(const Effects* effects);
    void createFactor(std::shared_ptr<engine::Sprite> icon, std::string_view text);
    engine::Task<> Purchase(bool allinone);
    void Bought();
    void Failed(int status);

    engine::Ref<engine::Object> mFactorRoot;
    engine::Ref<engine::Object> mOrgFactor;
    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Toggle> mToggleHot, mToggleNew, mToggleSale, mToggleTip;
    engine::Ref<engine::Toggle> mToggleAdvice, mTogglePutDirectly, mToggleSet;
    engine::Ref<engine::Text> mTextTitle, mTextInfo, mTextRawPrice, mTextPrice;
    engine::Ref<engine::Object> mGemIcon;
    engine::Ref<engine::Image> mTicketIcon;
    // The widgets of the variant panels: advice, put directly, a single costume, a set.
    engine::Ref<engine::Text> mAdviceTip, mAdviceYes, mAdviceNo;
    engine::Ref<engine::Button> mAdviceBtnYes, mAdviceBtnNo;
    engine::Ref<engine::Text> mPutDirectlyProductName, mPutDirectlyDescription;
    engine::Ref<engine::Button> mPutDirectlyBtnYes;
    engine::Ref<engine::Text> mSingleTip;
    engine::Ref<engine::Text> mSetTip;
    engine::Ref<engine::Object> mCompositionRoot;
    engine::Ref<engine::Object> mOrgCompositionItem;
    PutDress mPutDressHandler;
    std::shared_ptr<records::DressRoomData> mData;
    Effects mEffectList;
    bool mTicket = false;
    /// A purchase on its way; another press waits for its answer.
    engine::TaskHandle mBuying;
};

}  // namespace quillmere::popups
