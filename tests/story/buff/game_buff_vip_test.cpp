/*
 * Sets up a shop catalogue, a title and a player's purchases in the shared store, then checks
 * which of two offers the story screen shows: the subscription (Vip) and the title's pass
 * (Allinone). The fixture prepares the clock, the title and the subscription before a view exists,
 * and Show builds the view from whatever the store holds at that moment. Later changes reach a
 * living view through the player's flags. The last tests cover standing aside, in which the view's
 * CanvasGroup turns invisible and lets touches through until nothing covers it.
 */
#include "story/buff/game_buff_vip.h"

#include <gmock/gmock.h>

#include "core/ports/ports.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "lobby/shop/in_app_manager.h"
#include "records/content/title_data.h"
#include "session/shop_state.h"
#include "support/engine/pixels.h"
#include "support/services/store_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using buff::GameBuff_Vip;
using Product = records::ShopProductData::ProductList;

// The store's clock is set to this fixed time, in seconds. End dates are counted from it, so kNow
// + 3600 lies one hour ahead and the offers made here are still running.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr int kTitle = 4;
// The same id goes into the catalogue and into the purchase that Subscribe records, so that the
// two can be matched.
constexpr std::int64_t kSubscription = 301;
constexpr std::int64_t kPass = 401;

/// The story screen's offers over an open title, with the shop's catalogue behind them.
class StoryOffers : public StoreTest {
protected:
    // The packed assets come before the scene that is loaded from them, and the title gets its
    // number before it is opened. The subscription may be bought once, and Subscribe records a
    // count of 1, which uses that up.
    StoryOffers() {
        UsePackedAssets();
        Scenes::Current().LoadNow("Scene_Base");
        core::InstallPort<core::ShopPort>(std::make_shared<lobby::ServiceShop>());
        Store().SetServerTimestamp(kNow);
        mTitle->seq_title = kTitle;
        Store().OpenTitle(mTitle);
        Offer(kSubscription, "SUBSCRIBE").limit_value = 1;
        mRoot = Instantiate("kit/screen");
    }

    // Adds a product that is active, displayed and not yet over. The reference stays good when the
    // list grows, since the list holds shared pointers, and callers use it to set what is special
    // about their product.
    static Product& Offer(std::int64_t id, std::string tab) {
        auto& product =
            *Store().Shop().shopProductData->product_list.emplace_back(std::make_shared<Product>());
        product.seq_product = id;
        product.tab_id = std::move(tab);
        product.active_yn = product.display_yn = "Y";
        product.end_date = kNow + 3600;
        return product;
    }
    // A pass is tied to its title: it needs the open title's number as well as the all-in-one
    // mark.
    static void SellPass() {
        Product& pass = Offer(kPass, "PACKAGE");
        pass.seq_title = kTitle;
        pass.allinone_title = "Y";
    }
    static void Subscribe() {
        Store().Shop().shopData.push_back(std::make_shared<records::ShopData>(records::ShopData{
            .seq_product = kSubscription, .endDate = double(kNow + 3600), .count = 1}));
    }

    // The step after activation lets the view start up, so its icons are settled before a test
    // reads them.
    Ref<GameBuff_Vip> Show() {
        const Ref<Object> view = Instantiate("story/BuffVip", mRoot);
        view->SetActive(true);
        Step();
        return view->GetComponent<GameBuff_Vip>();
    }
    static bool Shown(const Ref<GameBuff_Vip>& offers, std::string_view icon) {
        return offers->GetObject().Find(icon)->IsActive();
    }
    static const Sprite* Look(const Ref<GameBuff_Vip>& offers, std::string_view icon) {
        return offers->GetObject().Find(icon)->GetComponent<Image>()->GetSprite().get();
    }

    // The store is handed this same record, so a test can change the open title through it even
    // after the view is up.
    records::Ptr<records::TitleData> mTitle = std::make_shared<records::TitleData>();
    Ref<Object> mRoot;
};

TEST_F(StoryOffers, OffersWhatThePlayerLacksAndNothingToAnOwnerOfThePass) {
    struct Case {
        bool subscribed, passOnSale, ownsPass;
        bool vip, pass;
    };
    // Owning the pass hides both offers, even for a player without the subscription. A subscriber
    // still sees the pass if it is on sale, and without a pass in the catalogue just the
    // subscription is offered.
    for (const Case c :
         {Case{false, false, false, true, false}, Case{false, true, false, true, true},
          Case{true, true, false, false, true}, Case{false, true, true, false, false},
          Case{true, false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.subscribed << c.passOnSale << c.ownsPass);
        // The cases share one store. Cutting the list to one product keeps the constructor's
        // subscription and drops the pass of the case before; the purchases and the title's flag
        // are reset likewise.
        Store().Shop().shopProductData->product_list.resize(1);
        Store().Shop().shopData.clear();
        if (c.subscribed) Subscribe();
        if (c.passOnSale) SellPass();
        mTitle->allinone_title = c.ownsPass;

        const auto offers = Show();
        EXPECT_EQ(Shown(offers, "Vip"), c.vip);
        EXPECT_EQ(Shown(offers, "Allinone"), c.pass);
        // The old view is destroyed and a frame run, so that it is gone before the next one is
        // made.
        offers->GetObject().Destroy();
        Step();
    }
}

TEST_F(StoryOffers, EachServiceHasItsOwnLook) {
    SellPass();
    for (const auto language : {SystemLanguage::English, SystemLanguage::Korean}) {
        Store().SetLanguage(language);
        // A new view is made for each language, set beforehand, and its sprites must be the very
        // ones stored under that language's suffix.
        const auto offers = Show();
        const std::string suffix = language == SystemLanguage::Korean ? "_ko" : "_en";
        EXPECT_EQ(Look(offers, "Vip"), Assets::Find<Sprite>("story/buff/vip" + suffix).get());
        EXPECT_EQ(Look(offers, "Allinone"),
                  Assets::Find<Sprite>("story/buff/allinone" + suffix).get());
        SaveShot(RenderScreen(), "story_offers" + suffix);
        offers->GetObject().Destroy();
        Step();
    }
}

TEST_F(StoryOffers, RedrawsWhenThePassArrivesAndStandsAsideOnRequest) {
    SellPass();
    const auto offers = Show();
    ASSERT_TRUE(Shown(offers, "Allinone"));

    // The gift box hands the pass over, and says so through the player's flags.
    mTitle->allinone_title = true;
    // The title is changed first because setting this flag is what makes the view redraw, and it
    // does so at once, without a step in between.
    Store().inventory.allinone_buff.Set(true);
    EXPECT_FALSE(Shown(offers, "Vip"));
    EXPECT_FALSE(Shown(offers, "Allinone"));

    const auto group = offers->GetComponent<CanvasGroup>();
    offers->OffUI();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    offers->OnUI();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());
}

// Each cover is remembered by itself and not counted. With Messenger and PaidChoice both set,
// letting PaidChoice go leaves Messenger, so the alpha stays 0.
TEST_F(StoryOffers, StayAsideUntilEverythingOverThemHasGone) {
    using Cover = GameBuff_Vip::Cover;
    const auto offers = Show();
    const auto group = offers->GetComponent<CanvasGroup>();

    // A paid reply inside the phone's thread ends while the phone is still up.
    offers->StandAside(Cover::Messenger, true);
    offers->StandAside(Cover::PaidChoice, true);
    offers->StandAside(Cover::PaidChoice, false);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());

    // A command that asks twice is let go by one answer.
    offers->OffUI();
    offers->OffUI();
    // Messenger is gone now, but the request made through OffUI still stands. One OnUI ends it
    // although OffUI was called twice; a counter would still be at 1 and keep the offers hidden.
    offers->StandAside(Cover::Messenger, false);
    EXPECT_EQ(group->Alpha(), 0);
    offers->OnUI();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());
}

}  // namespace
}  // namespace quillmere::test
