/*
 * Builds the side story popup: stories from the session store are sorted, split by category onto
 * tabs, split again by filter onto lists, and drawn as pooled entries. An entry keeps its locked,
 * purchase and detail state in its toggles and follows the user's data while it shows a story.
 * Renting runs from the entry up to the popup, which opens the purchase dialog in its own place;
 * the dialog checks the gems, sends the request and reports the outcome. Popup and lists are
 * filled before the popup is shown, and each refill first takes the old entries back into the
 * pool.
 */
#include "titlehome/side_stories/popup_special_story.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/debug.h"
#include "core/util/object_pool.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "popups/basic/stand_aside.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "titlehome/dressroom.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {

using namespace engine;
using popups::BasePopupManager;
using session::Store;

namespace {

// Category numbers are one above the tab index used by PopupSpecialStory::Init, so category 2 sits
// on tab 1 and category 3 on tab 2.
constexpr int kCategoryByChapter = 2;
constexpr int kCategoryByEnding = 3;
constexpr const char* kBuiltInThumbnails = "title0/image_title0_ui/ui/Scenario/";

// A toggle the template does not have reads as off, so an entry without mToggleUnlocked counts as
// locked.
bool IsOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->IsOn();
}
// A missing toggle is skipped, which lets templates leave out the parts they do not show.
void Switch(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}
void Write(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(value);
}
/// A story without that text has no id for it.
std::string ServerText(const std::string& id) {
    return id.empty() ? "" : Store().GetLocalizationData(id);
}
std::string Price(int gems) {
    return ui::AmountText(gems);
}

}  // namespace

// ---- GiftPlateItem

QM_COMPONENT(GiftPlateItem);

void GiftPlateItem::Describe(Schema<GiftPlateItem>& s) {
    QM_FIELD(mTextDesciption);
}

void GiftPlateItem::SetDescription(std::string_view text) {
    Write(mTextDesciption, text);
}

// ---- ScenarioSubItem

QM_COMPONENT(ScenarioSubItem);

void ScenarioSubItem::Describe(Schema<ScenarioSubItem>& s) {
    QM_FIELD(mTextTitle);
    QM_FIELD(mTextDescription);
    QM_FIELD(mTextDescriptionShort);
    QM_FIELD(mTextInfo);
    QM_FIELD(mThumbnail);
    QM_FIELD(mCover);
    QM_FIELD(mBackground);
    QM_FIELD(mTextRawPrice);
    QM_FIELD(mTextFinalPrice);
    QM_FIELD(mTextDiscountRate);
    QM_FIELD(mToggleHot);
    QM_FIELD(mToggleNew);
    QM_FIELD(mToggleSale);
    QM_FIELD(mToggleNeedToPurchase);
    QM_FIELD(mToggleUnlocked);
    QM_FIELD(mToggleDetail);
    QM_FIELD(mToggleDescriptionShort);
    QM_FIELD(mGiftPool);
    QM_FIELD(mGiftRoot);
    QM_METHOD(Play);
    QM_METHOD(ShowDetail);
    QM_METHOD(Rent);
}

// The entry does not buy anything itself. It looks up the hierarchy for the popup, and outside of
// one the press does nothing.
void ScenarioSubItem::Rent() {
    if (const auto popup = GetComponentInParent<PopupSpecialStory>())
        popup->OpenPurchaseScenario(*this);
}

bool ScenarioSubItem::isUnlocked() const {
    return IsOn(mToggleUnlocked);
}
bool ScenarioSubItem::needToPurchase() const {
    return IsOn(mToggleNeedToPurchase);
}
bool ScenarioSubItem::hasDetail() const {
    return IsOn(mToggleDetail);
}

// A null story only clears the entry. The list uses that before it returns entries to the pool, so
// that a pooled entry holds no gift plates and no subscription.
void ScenarioSubItem::SetData(SideStory story) {
    Clear();
    mData = std::move(story);
    if (mData) Redraw();
}

void ScenarioSubItem::Clear() {
    if (mGiftPool) mGiftPool->DespawnAll();
    // Left in place, the old subscription would go on applying the previous chapter's state to
    // whatever story the entry shows next.
    mUserStateDisposable.Dispose();
}

// Needs a story in mData. The order of the unlock steps matters: first the default from the price,
// then the user's state, and last the ending rule, which overrides both.
void ScenarioSubItem::Redraw() {
    const auto& story = *mData;
    const bool classic = Store().currentTitleIsClassic();
    Switch(mToggleHot, story.tag == 1);
    Switch(mToggleNew, story.tag == 2);
    Switch(mToggleSale, story.sale > 0);

    const std::pair<int, const char*> gifts[] = {
        {story.giftIllust, "{UI_SCENARIO_SUB_GIFT_ILLUST}"},
        {story.giftMinicut, "{UI_SCENARIO_SUB_GIFT_MINICUT}"},
        {story.giftDress, "{UI_SCENARIO_SUB_GIFT_DRESS}"},
        {story.giftCollection, "{UI_SCENARIO_SUB_GIFT_COLLECTION}"},
    };
    for (const auto& [value, key] : gifts) {
        // One plate stands for a kind of gift, not for its amount: giftIllust 1 and giftDress 2
        // give two plates.
        if (value <= 0 || !mGiftPool) continue;
        const auto plate = mGiftPool->Spawn(mGiftRoot)->GetComponent<GiftPlateItem>();
        if (plate) plate->SetDescription(ui::TextTranslator::Translate(key));
    }

    Write(mTextTitle, ServerText(story.scenarioSubTitle));
    Write(mTextDescription, ServerText(story.scenarioSubDesc));
    // Only ending stories have their short description looked up; for the others the text stays
    // empty and its toggle goes off.
    const std::string shortText =
        story.category == kCategoryByEnding ? ServerText(story.scenarioSubDescShort) : "";
    // A text of nothing but spaces or line breaks counts as no description.
    const bool hasShort =
        !story.scenarioSubDescShort.empty() &&
        std::ranges::any_of(shortText, [](unsigned char c) { return !std::isspace(c); });
    Switch(mToggleDescriptionShort, hasShort);
    if (hasShort) Write(mTextDescriptionShort, shortText);
    Switch(mToggleDetail, !story.scenarioSubDetail.empty());
    // Off for a classic title's ending entry, and as its template has it for any other, also in
    // an entry taken again from the pool.
    if (mBackground) {
        const bool own = mBackground->OwnLook().enabled;
        mBackground->SetEnabled(own && !(classic && story.category == kCategoryByEnding));
    }

    // The delivered picture comes first. Only a classic title falls back to the pictures built
    // into the app, and if neither has one the thumbnail is shown without a picture.
    auto thumbnail = session::AssetManager::Instance().getObject<Sprite>(story.thumbnail);
    if (!thumbnail && classic && !story.thumbnail.empty())
        thumbnail = Assets::Current().BuiltIn().Load<Sprite>(kBuiltInThumbnails + story.thumbnail);
    if (mThumbnail) mThumbnail->ShowPicture(thumbnail, NoPicture::None);
    // An entry taken again from the pool must not keep the previous story's cover either.
    std::shared_ptr<Sprite> cover;
    if (story.thumbnailCover.empty()) {
        Write(mTextInfo, ServerText(story.scenarioSubInfo));
    } else {
        cover = Assets::Current().BuiltIn().Load<Sprite>(kBuiltInThumbnails + story.thumbnailCover);
    }
    if (mCover) mCover->ShowPicture(std::move(cover), NoPicture::None);

    Write(mTextRawPrice, Price(story.rawPrice()));
    Write(mTextFinalPrice, Price(story.finalPrice()));
    if (mTextDiscountRate)
        mTextDiscountRate->SetStyledText(std::to_string(story.sale) + "<size=16>%</size>");

    // An entry taken again from the pool must not keep the previous story's state. Other
    // categories than 2 and 3 open by themselves when they cost nothing.
    Switch(mToggleUnlocked, story.category != kCategoryByEnding && story.rawPrice() <= 0);
    // Category 1 at price 0 is already unlocked here and stays so. Category 2 at price 0 was
    // switched on as well, but this call replaces that with whether its chapter is in
    // side_chapter_info.
    ApplyUserState(Store().userData()->GetUserScenarioSubData(story.seq_chapter));
    if (story.category == kCategoryByEnding) {
        const auto& endings = Store().ending_list;
        const bool reached = std::ranges::find(endings, story.ending_id) != endings.end();
        // The server starts such a story only once its ending is reached, bought or not.
        Switch(mToggleUnlocked, reached);
        // Shown even without a detail text, because on a locked entry ShowDetail answers with the
        // scenarioSubInfo toast instead.
        if (!reached) Switch(mToggleDetail, true);
    }

    // Copied for the observer, which compares each update with the chapter it was set up for.
    // Updates for other chapters, and those without a new state, are ignored.
    const int chapter = story.seq_chapter;
    mUserStateDisposable = Store().userData()->Subscribe(
        *this, {.userScenarioSubObserver = [this, chapter](int, const auto&, const auto& after) {
            if (after && after->seq_chapter == chapter) ApplyUserState(after);
        }});
    GetObject().SetActive(story.displayOnOff());
}

// Runs once from Redraw and again on each matching update, so it must give the right toggles from
// any earlier state. Example: at raw price 30, not bought but with isPossiblePlay set, the entry
// shows both as for sale and as unlocked; once bought, the purchase toggle goes off and the entry
// stays unlocked.
void ScenarioSubItem::ApplyUserState(const std::shared_ptr<records::UserScenarioSubData>& state) {
    const bool bought = state && state->isObtain;
    // The raw price decides, not the discounted one, so a sale does not change whether the story
    // counts as one to buy.
    const bool purchase = !bought && mData->rawPrice() > 0;
    Switch(mToggleNeedToPurchase, purchase);
    if (mData->category == kCategoryByChapter) {
        const auto& opened = Store().side_chapter_info;
        Switch(mToggleUnlocked, std::ranges::find(opened, mData->seq_chapter) != opened.end());
    }
    // This step only ever unlocks. It comes after the chapter check so that a bought story opens
    // even when its chapter is not in the list.
    if (bought || (purchase && state && state->isPossiblePlay)) Switch(mToggleUnlocked, true);
}

void ScenarioSubItem::Play() {
    if (!mData) return;
    lobby::TitleStartManager::Instance().ChapterStart(Enums::StoryType::SIDE, mData->seq_chapter);
}

void ScenarioSubItem::ShowDetail() {
    if (!mData) return;
    // A locked story answers with its info text as a toast; the detail popup is for unlocked ones.
    if (!isUnlocked()) {
        Debug::Log("키 : " + mData->scenarioSubInfo);
        ui::Toast(ServerText(mData->scenarioSubInfo));
        return;
    }
    BasePopupManager::Instance().OpenBasicMesPopup(
        ui::TextTranslator::Translate("{UI_SCENARION_SUB_DETAIL_TITLE}"),
        ServerText(mData->scenarioSubDetail), "", Enums::ButtonType::one);
}

// ---- Lists

QM_COMPONENT(ScenarioSubContainer);

void ScenarioSubContainer::Describe(Schema<ScenarioSubContainer>& s) {
    QM_FIELD(mItemPool);
    QM_FIELD(mItemRoot);
}

void ScenarioSubContainer::SetDataCollection(SideStories stories) {
    // The callback empties each entry before it goes back, so that it stops following the user's
    // data while it lies in the pool.
    mItemPool->DespawnAll([](Object& entry) {
        if (const auto item = entry.GetComponent<ScenarioSubItem>()) item->SetData(nullptr);
    });
    mStories = std::move(stories);
    for (const auto& story : mStories) {
        // The pool's template must carry a ScenarioSubItem, since the result is used unchecked.
        // Entries appear in the order of the collection.
        mItemPool->Spawn(mItemRoot)->GetComponent<ScenarioSubItem>()->SetData(story);
    }
}

QM_COMPONENT(ScenarioSubFilterTab);

void ScenarioSubFilterTab::Describe(Schema<ScenarioSubFilterTab>& s) {
    QM_FIELD(mIsUnlocked);
    QM_FIELD(mThumbnail);
    QM_FIELD(mAll);
}

bool ScenarioSubFilterTab::isUnlocked() const {
    return IsOn(mIsUnlocked);
}

void ScenarioSubFilterTab::SetIsUnlocked(bool on) {
    Switch(mIsUnlocked, on);
}

void ScenarioSubFilterTab::SetThumbnail(std::shared_ptr<Sprite> sprite) {
    // Has to be read before the move below, which leaves the pointer empty.
    const bool pictured = sprite != nullptr;
    if (mThumbnail) mThumbnail->ShowPicture(std::move(sprite), NoPicture::None);
    // The "all" mark stands in whenever there is no picture, so a filter whose sprite is not found
    // shows it too.
    if (mAll) mAll->SetActive(!pictured);
}

QM_COMPONENT(ScenarioSubCategoryContainer);

void ScenarioSubCategoryContainer::Describe(Schema<ScenarioSubCategoryContainer>& s) {
    QM_FIELD(mTabContainer);
}

// Inactive lists are included because ShowFilter hides some of them; without them the indices
// would shift with every filter. The object named "orgContainer" is left out and takes no index.
std::vector<Ref<ScenarioSubContainer>> ScenarioSubCategoryContainer::lists() const {
    std::vector<Ref<ScenarioSubContainer>> found;
    for (const auto& list :
         GetObject().GetComponentsInChildren<ScenarioSubContainer>(Inactive::Include)) {
        if (list->GetObject().Name() != "orgContainer") found.push_back(list);
    }
    return found;
}

void ScenarioSubCategoryContainer::Clear() {
    if (mTabContainer) mTabContainer->Clear();
}

Ref<ScenarioSubFilterTab> ScenarioSubCategoryContainer::AddFilterTab() {
    const int index = mTabContainer->Add() - 1;
    const Ref<Toggle> toggle = mTabContainer->GetTab<Toggle>(index);
    // A tab object that was seen before already has its listener; a second one would run
    // ShowFilter twice for a press.
    if (toggle && std::ranges::find(mFollowedTabs, Ref<Object>(&toggle->GetObject())) ==
                      mFollowedTabs.end()) {
        mFollowedTabs.emplace_back(&toggle->GetObject());
        // The strip's first tab stands for every group, each further one for the list of its own.
        toggle->onValueChanged.Add(*this, [this, tab = Ref<Object>(&toggle->GetObject())](bool on) {
            // The position is read at the press: sibling index 1 gives -1, which means all lists,
            // index 2 gives list 0 and index 3 gives list 1.
            if (on && tab) ShowFilter(tab->SiblingIndex() - 2);
        });
    }
    return mTabContainer->GetTab<ScenarioSubFilterTab>(index);
}

// A negative index shows every list that holds stories, any other only that one. With three lists
// of which the second is empty, -1 shows the first and third. An empty list stays hidden even when
// it is asked for.
void ScenarioSubCategoryContainer::ShowFilter(int shown) {
    const auto all = lists();
    for (int i = 0; i < std::ssize(all); ++i) {
        const bool holds = !all[i]->dataCollection().empty();
        all[i]->GetObject().SetActive(holds && (shown < 0 || shown == i));
    }
}

void ScenarioSubCategoryContainer::SetData(SideStories stories) {
    Clear();
    mStories = std::move(stories);
    if (mStories.empty()) return;
    // The first story's filterType decides for the whole collection whether filter tabs are made.
    const bool filtered = mStories.front()->filterType != 0 && mTabContainer;
    if (mTabContainer) {
        // The tab for all groups is made without filters too, where the frame around the strip is
        // hidden. It must come first, because ShowFilter's indices count from the tab after it.
        if (const auto first = AddFilterTab()) {
            first->SetThumbnail(nullptr);
            first->GetObject().SetName("Filter_All");
        }
        const Ref<Object> root = mTabContainer->tabRoot();
        if (const auto frame = root && root->Parent() ? root->Parent()->Parent() : nullptr)
            frame->SetActive(filtered);
    }
    // The map hands groups to the lists by rising filterId: stories with ids 5, 2 and 5 put id 2
    // in the first list and id 5 in the second. The template therefore needs a list for each id.
    std::map<int, SideStories> groups;
    for (const auto& story : mStories) groups[story->filterId].push_back(story);

    auto group = groups.begin();
    for (const auto& list : lists()) {
        if (group == groups.end()) {
            // A list without a group is emptied, which returns its old entries and lets ShowFilter
            // hide it.
            list->SetDataCollection({});
            continue;
        }
        // Sorting works on a copy, so the tab below takes its picture from the group's first story
        // in the order given to SetData. Stories with equal scenarioOrder keep that order.
        SideStories ordered = group->second;
        std::ranges::stable_sort(ordered, {}, &records::ScenarioSubData::scenarioOrder);
        list->SetDataCollection(std::move(ordered));
        if (filtered) {
            // Tabs are added in step with the lists, so list 0 belongs to the second tab. Adding
            // them in another order would make a tab open the wrong list.
            if (const auto tab = AddFilterTab()) {
                tab->SetThumbnail(session::AssetManager::Instance().getSprite(
                    group->second.front()->thumbnailFilter));
                tab->SetIsUnlocked(true);
                tab->GetObject().SetName(Format("Filter_{0}", group->first));
            }
        }
        ++group;
    }
    if (mTabContainer) {
        // Built while hidden, the strip's group cannot switch the others off by itself.
        for (int i = 1; i < mTabContainer->count(); ++i) {
            if (const auto toggle = mTabContainer->GetTab<Toggle>(i)) toggle->SetIsOn(false);
        }
        mTabContainer->Activate(0);
    }
    // Called directly because a container without a tab strip has no toggle that would do it.
    ShowFilter(-1);
}

// ---- PopupPurchaseScenario

QM_COMPONENT(PopupPurchaseScenario);
QM_POPUP(PopupPurchaseScenario, "Popup_PurchaseScenario", "home/PurchaseScenario", Panel::Home);

void PopupPurchaseScenario::Describe(Schema<PopupPurchaseScenario>& s) {
    s.Base<UILayer>();
    QM_FIELD(mTextTitle);
    QM_FIELD(mTextRawPrice);
    QM_FIELD(mTextFinalPrice);
    QM_FIELD(mTextDescription);
    QM_FIELD(mThumbnail);
    QM_FIELD(mRawPriceRoot);
    QM_METHOD(PurchaseWithCurrentData);
    QM_METHOD(OnDoPreview);
}

void PopupPurchaseScenario::OnDoPreview() {
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD([](bool) {});
}

// A null story leaves the texts as they were, and PurchaseWithCurrentData then does nothing.
void PopupPurchaseScenario::SetData(SideStory story) {
    mData = std::move(story);
    if (!mData) return;
    const std::string title = ServerText(mData->scenarioSubTitle);
    if (mThumbnail) {
        mThumbnail->ShowPicture(
            session::AssetManager::Instance().getObject<Sprite>(mData->thumbnail), NoPicture::None,
            ImageType::Simple);
    }
    Write(mTextTitle, title);
    Write(mTextRawPrice, Price(mData->rawPrice()));
    Write(mTextFinalPrice, Price(mData->finalPrice()));
    // The raw price is shown only next to a discount; without one it would repeat the final price.
    if (mRawPriceRoot) mRawPriceRoot->SetActive(mData->sale > 0);
    Debug::Log("타이틀 제목 : " + mData->scenarioSubTitle);
    // A Korean particle takes its form from the end of the word before it, so it can be settled
    // only once the title is in the sentence.
    Write(mTextDescription,
          ui::Korean::ReplaceJosa(ui::Phrase("{UI_SCENARIO_SUB_PURCHASE_INFO}", title)));
}

void PopupPurchaseScenario::PurchaseWithCurrentData() {
    // While a request is waiting for its answer, further presses are dropped, so one story is not
    // ordered twice.
    if (!mData || mBuying) return;
    const int missing = popups::MissingGems(mData->finalPrice());
    // A shortage of even one gem ends here, before anything is sent to the server.
    if (missing >= 1) {
        // Found short here, the player is shown where free gems are.
        popups::OfferGemsFor(missing, core::NoLeadsTo::FreeGems);
        StandAsideForGems();
        return;
    }
    StartTask(Purchase(mData));
}

// Looks for the guide that OfferGemsFor may have opened, so it must run after that call. If the
// guide was not made or is not active, this dialog stays where it is.
void PopupPurchaseScenario::StandAsideForGems() {
    const auto box = BasePopupManager::Instance().Made("Popup_GuideToShop");
    if (box && box->IsActiveSelf()) popups::StandAside(*this, box->GetComponent<core::UILayer>());
}

// The story is held by value for the whole wait, so the messages name the story that was ordered
// even if SetData changes mData meanwhile.
Task<> PopupPurchaseScenario::Purchase(SideStory story) {
    mBuying = true;
    const auto bought = co_await net::NetworkManager::Instance().UserRentalChapter(
        Store().seqTitle, story->seq_chapter, Enums::WealthType::GEM, Enums::RentalType::SCR);
    // Cleared before the outcome is looked at, so that every way out below leaves the dialog ready
    // for another try.
    mBuying = false;
    if (bought) {
        ui::Toast(ui::Phrase("{purchase_complete}", ServerText(story->scenarioSubTitle)));
        GetObject().SetActive(false);
    } else if (bought.status == net::Status::NOT_ENOUGH_GEM) {
        // Found short by the server, the guide leads to the shop or nowhere.
        popups::OfferGemsFor(popups::MissingGems(story->finalPrice()), core::NoLeadsTo::Nowhere);
        StandAsideForGems();
    } else if (!bought.IsAbandoned()) {
        // The panel stays, so that the player may try again or cancel.
        BasePopupManager::Instance().OpenErrorMesPopup(bought.Description());
    }
    // An accepted answer that could not be read may still have bought it: the list then shows
    // what the server holds, so that the player is not asked to pay again. A refusal changes
    // nothing.
    if (!bought && bought.status == net::Status::ERROR)
        net::NetworkManager::Instance().ScenarioSubData(Store().seqTitle);
}

// ---- ScenarioSubInfo

QM_COMPONENT(ScenarioSubInfo);

void ScenarioSubInfo::Describe(Schema<ScenarioSubInfo>& s) {
    QM_FIELD(mTextWriters);
    QM_FIELD(mTextDescription);
    QM_FIELD(mThumbnail);
}

void ScenarioSubInfo::SetWriters(std::string_view text) {
    if (!mTextWriters) return;
    mTextWriters->SetText(text);
    // Without writers the whole label is switched off, so that it is not left as an empty line.
    mTextWriters->GetObject().SetActive(!text.empty());
}

void ScenarioSubInfo::SetDescription(std::string_view text) {
    Write(mTextDescription, text);
}

void ScenarioSubInfo::SetThumbnail(std::shared_ptr<Texture> texture) {
    if (!mThumbnail) return;
    mThumbnail->SetTexture(std::move(texture));
    // Must follow SetTexture, since the size is taken from the picture just set.
    mThumbnail->SetNativeSize();
}

// ---- PopupSpecialStory

QM_COMPONENT(PopupSpecialStory);
QM_POPUP(PopupSpecialStory, "Popup_SpecialStory", "home/PopupSpecialStory", Panel::Home);

// The category is a tab index counted from 0, not a story's category number: 2 opens category 3.
// Init runs before the popup is activated, so on first opening the lists are built while it is
// still hidden.
void Dressroom::OpenSpecialStory(int category) {
    const auto popup = Provide<PopupSpecialStory>();
    popup->Init(category);
    popup->SetActive(true);
}

void PopupSpecialStory::Describe(Schema<PopupSpecialStory>& s) {
    s.Base<UILayer>();
    QM_FIELD(mIsLegacy);
    QM_FIELD(mCategoryTabs);
    QM_FIELD(mCategoryTabsLegacy);
    QM_FIELD(mScenarioSubCategoryContainers);
    QM_FIELD(mScenarioSubCategoryLegacyContainers);
    QM_FIELD(mScenarioSubInformations);
    QM_FIELD(m_TopButton);
    QM_FIELD(mTopText);
    QM_METHOD(OpenPrologue);
    QM_METHOD(OpenSubInfo);
}

void PopupSpecialStory::OnEnable() {
    UILayer::OnEnable();
    const auto title = Store().currentTitleData();
    if (!title || title->introduce_image_url.empty()) return;
    const std::string& url = title->introduce_image_url;
    // The picture arrives later through the callback. If it cannot be had, the panels keep what
    // they show.
    session::FileDownManager::Instance().GetImageLoad(
        url, Store().GetImageCrcData(url), Guard([this](std::shared_ptr<Texture> texture) {
            if (!texture) return;
            for (const auto& panel : mScenarioSubInformations) {
                if (panel) panel->SetThumbnail(texture);
            }
            // Moved only after the loop, because each panel takes its own share of the texture
            // first.
            mTitleThumbnail = std::move(texture);
        }));
}

void PopupSpecialStory::OnDisable() {
    // Gives up the popup's own hold on the picture; the next OnEnable asks for it again.
    mTitleThumbnail = nullptr;
    UILayer::OnDisable();
}

void PopupSpecialStory::OnDestroy() {
    mTitleThumbnail = nullptr;
    UILayer::OnDestroy();
}

void PopupSpecialStory::FillInformations() {
    const auto title = Store().currentTitleData();
    if (!title) return;
    const std::string writers = ServerText(title->localization_original);
    const std::string texts[] = {ServerText(title->localization_summary),
                                 ServerText(title->localization_how_to_play)};
    // Panel 0 gets the summary and panel 1 how to play, the same numbering as OpenSubInfo's types.
    // The writers go to both, and the smaller of the two counts ends the loop.
    for (std::size_t i = 0; i < std::size(texts) && i < mScenarioSubInformations.size(); ++i) {
        if (!mScenarioSubInformations[i]) continue;
        mScenarioSubInformations[i]->SetWriters(writers);
        mScenarioSubInformations[i]->SetDescription(texts[i]);
    }
}

void PopupSpecialStory::OpenPrologue() {
    BasePopupManager::Instance().OpenTitleProloguePopup(Store().seqTitle, true, false);
}

// Sets the title and the top button to match the panel in view. It does not open a panel itself,
// so the panel must be active before the call. With type 1 and panel 1 active, the button hides
// that panel and calls this again with -1, which brings back the list's title and makes the button
// close the popup.
void PopupSpecialStory::OpenSubInfo(int type) {
    const auto panelShown = [this](int index) {
        return index < std::ssize(mScenarioSubInformations) && mScenarioSubInformations[index] &&
               mScenarioSubInformations[index]->GetObject().IsActiveSelf();
    };
    if (m_TopButton) {
        // The template's own call closes the popup: from now on this decides what the button does.
        m_TopButton->onClick.bindings.clear();
        m_TopButton->onClick.RemoveAllListeners();
    }
    const char* label = "{UI_TITLE_SCENARIO_SUB}";
    if ((type == 0 || type == 1) && panelShown(type)) {
        label = type == 0 ? "{UI_SCENARIO_SUB_INFO_TITLE}" : "{UI_SCENARIO_SUB_INFO_PLAY}";
        if (m_TopButton) {
            m_TopButton->onClick.Add(*this, [this, type] {
                mScenarioSubInformations[type]->GetObject().SetActive(false);
                OpenSubInfo(-1);
            });
        }
    } else if (m_TopButton) {
        m_TopButton->onClick.Add(*this, [this] { OnClickBtClose(); });
    }
    Write(mTopText, ui::TextTranslator::Translate(label));
}

bool PopupSpecialStory::isLegacy() const {
    return mIsLegacy && mIsLegacy->IsOn();
}

void PopupSpecialStory::SetIsLegacy(bool legacy) {
    if (mIsLegacy) mIsLegacy->SetIsOn(legacy);
}

// Uses the same test as scenarioSubCategoryContainers, so that tab and container of one index come
// from the same set.
const PopupSpecialStory::CategoryTabs& PopupSpecialStory::tabContainer() const {
    return Store().currentTitleIsClassic() ? mCategoryTabsLegacy : mCategoryTabs;
}

const PopupSpecialStory::CategoryContainers& PopupSpecialStory::scenarioSubCategoryContainers()
    const {
    return Store().currentTitleIsClassic() ? mScenarioSubCategoryLegacyContainers
                                           : mScenarioSubCategoryContainers;
}

void PopupSpecialStory::Init(int categoryOnOpen) {
    // A dialog left from an earlier visit is hidden first. The name has to be the one
    // PopupPurchaseScenario is registered under.
    if (const auto purchase = mPurchase.Made("Popup_PurchaseScenario")) purchase->SetActive(false);
    const CategoryTabs& tabs = tabContainer();
    const CategoryContainers& containers = scenarioSubCategoryContainers();
    bool built = false;
    for (const auto& container : containers) {
        if (container && !container->data().empty()) {
            // SetData takes its stories by value, so a container can be given its own data even
            // though it replaces that data.
            container->SetData(container->data());
            built = true;
        }
    }
    // The tabs, info panels and opening tab below are set up only while no container holds
    // stories.
    if (built) return;

    SetIsLegacy(Store().currentTitleIsClassic());
    for (const auto& tab : tabs) {
        // All tabs start hidden, and the loop over the categories brings back those that have
        // stories.
        if (tab) tab->GetObject().SetActive(false);
    }
    SideStories all;
    for (const auto& [chapter, story] : Store().GetAllScenarioSubData()) all.push_back(story);
    // Sorted before the split, so each category receives its stories already in order.
    std::ranges::stable_sort(all, {}, &records::ScenarioSubData::scenarioOrder);
    std::map<int, SideStories> categories;
    for (const auto& story : all) categories[story->category].push_back(story);

    std::vector<int> shown;
    for (auto& [category, stories] : categories) {
        const int tab = category - 1;
        // A category that the lists have no tab for is left out, not the rest.
        if (tab < 0 || tab >= std::ssize(tabs) || tab >= std::ssize(containers)) continue;
        if (tabs[tab]) tabs[tab]->GetObject().SetActive(true);
        shown.push_back(tab);
        if (containers[tab]) containers[tab]->SetData(std::move(stories));
    }

    FillInformations();

    if (categoryOnOpen < 0 || categoryOnOpen >= std::ssize(containers) || shown.empty()) return;
    // If the wanted tab has no stories, the lowest one shown is opened. With tabs 0 and 2 shown,
    // asking for 1 opens 0 and asking for 2 opens 2.
    const bool wanted = std::ranges::find(shown, categoryOnOpen) != shown.end();
    const auto& tab = tabs[wanted ? categoryOnOpen : shown.front()];
    if (tab) tab->SetIsOn(true);
}

void PopupSpecialStory::OpenPurchaseScenario(const ScenarioSubItem& item) {
    if (!item.data()) return;
    // Made beside this popup and not under it, since a child would disappear together with the
    // popup when that stands aside.
    const auto purchase = mPurchase.Provide<PopupPurchaseScenario>(GetObject().Parent());
    purchase->SetData(item.data());
    // Without an answer to wait for, the list would come back at once.
    purchase->SetBaseData();
    purchase->SetActive(true);
    popups::StandAside(*this, purchase);
}

}  // namespace quillmere::titlehome
