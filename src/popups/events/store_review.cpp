/*
 * Decides when to ask the player for a store rating, then fills and runs that prompt. Open counts
 * a request in Prefs and hands the saved date to OpenStoreReviewPopup, which starts the first
 * wait, does nothing, or opens the popup and fills it through ApplyDataSet. A tapped button goes
 * through Act, which may save a later date before it closes the layer. Count and date are kept in
 * Prefs, not in the popup.
 */
#include "popups/events/store_review.h"

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

using namespace engine;
using core::Prefs;

QM_COMPONENT(PopupStoreReview);
QM_POPUP(PopupStoreReview, "Popup_StoreReview", "popups/StoreReview", Panel::Safe);

namespace {

/// Requests after this many show nothing and are not counted.
constexpr int kMostRequests = 2;

DateTime ServiceToday() {
    // Cut to the date, so that waits run in whole service days and the hour of a request does not
    // matter.
    return session::Store().serverTime().Date();
}

}  // namespace

void BasePopupManager::OpenStoreReviewPopup(DateTime nextRequestDate, CALLBACK callback) {
    // Needed even when nothing will be shown, because the lengths of the waits are in the popup's
    // own mDayTable.
    const Ref<PopupStoreReview> review = Provide<PopupStoreReview>();
    // Ticks of 0 mean that no date was saved yet, so this request only starts the wait. If the
    // first table entry is 3, a request on the 10th saves the 13th, and one on the 13th or later
    // opens the popup.
    if (nextRequestDate.Ticks() == 0) return review->SetNextRequestDate(0);
    if (ServiceToday() < nextRequestDate.Date()) return;
    OpenPopup(review->GetObject(), std::move(callback));
    review->ApplyDataSet(0);
}

void PopupStoreReview::Button::Describe(Schema<Button>& s) {
    QM_FIELD(button);
    QM_FIELD(description);
}

void PopupStoreReview::Data::Button::Describe(Schema<Button>& s) {
    QM_FIELD(description);
    QM_FIELD(action);
}

void PopupStoreReview::Data::Describe(Schema<Data>& s) {
    QM_FIELD(image);
    QM_FIELD(description);
    QM_FIELD(buttons);
}

void PopupStoreReview::Describe(Schema<PopupStoreReview>& s) {
    QM_FIELD(mTitle);
    QM_FIELD(mDescription);
    QM_FIELD(mImage);
    QM_FIELD(mButtons);
    QM_FIELD(mDayTable);
    QM_FIELD(mData);
    QM_METHOD(OpenStorePage);
    QM_METHOD(OpenInqueryPage);
}

void PopupStoreReview::Open() {
    const int count = Prefs::GetInt(Prefs::REVIEW_COUNT, 0);
    // Saved counts of 0, 1 and 2 pass, so three requests go through; a saved count of 3 stops
    // here.
    if (count > kMostRequests) return;
    // Every request counts, whether or not it shows the prompt.
    Prefs::SetInt(Prefs::REVIEW_COUNT, count + 1);
    BasePopupManager::Instance().OpenStoreReviewPopup(nextRequestDate());
}

void PopupStoreReview::SetNextRequestDate(int dayTableIndex) {
    // An index outside the table saves nothing, and the date stored before stays in force.
    if (dayTableIndex < 0 || dayTableIndex >= std::ssize(mDayTable)) return;
    SetNextRequestDate(ServiceToday().AddDays(mDayTable[dayTableIndex]));
}

void PopupStoreReview::SetNextRequestDate(DateTime date) {
    Prefs::SetLong(kKeyNextRequestDate, date.Ticks());
    core::Debug::Log(Format("Next Request Time - {0}", date.ToString("yyyy-MM-dd")));
}

DateTime PopupStoreReview::nextRequestDate() {
    return DateTime(Prefs::GetLong(kKeyNextRequestDate, 0));
}

std::string PopupStoreReview::title() const {
    return mTitle ? mTitle->GetText() : std::string();
}

void PopupStoreReview::SetTitle(std::string_view text) {
    if (mTitle) mTitle->SetText(text);
}

std::string PopupStoreReview::description() const {
    return mDescription->GetText();
}

void PopupStoreReview::SetDescription(std::string_view text) {
    // Unlike mTitle, mDescription is used without a test here and in ApplyDataSet, so the template
    // has to supply it.
    mDescription->SetText(ui::TextTranslator::Translate(text));
}

std::shared_ptr<Sprite> PopupStoreReview::image() const {
    return mImage->GetSprite();
}

void PopupStoreReview::SetImage(std::shared_ptr<Sprite> sprite) {
    mImage->SetSprite(std::move(sprite));
}

void PopupStoreReview::ApplyDataSet(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= std::ssize(mData)) return;
    const Data& data = mData[dataIndex];
    if (mImage) mImage->ShowPicture(data.image);
    mDescription->SetText(ui::TextTranslator::Translate(data.description));
    // Stops at the shorter list: three buttons of data on a template with two fill two.
    for (int j = 0; j < std::ssize(data.buttons) && j < std::ssize(mButtons); ++j) {
        const auto& button = mButtons[j];
        // Listeners of an earlier page go first; otherwise one tap would run the old action and
        // the new one.
        button.button->onClick.RemoveAllListeners();
        button.description->SetText(ui::TextTranslator::Translate(data.buttons[j].description));
        // The listener holds its own copy of the action and does not lean on mData. With an empty
        // action no listener is added, so a tap does not even close the popup.
        if (const std::string action = data.buttons[j].action; !action.empty()) {
            button.button->onClick.Add(*this, [this, action] { Act(action); });
        }
    }
}

void PopupStoreReview::Act(const std::string& action) {
    if (action == "store") OpenStorePage();
    if (action == "inquiry") OpenInqueryPage();
    // Moves the saved date by the second entry of mDayTable. A name that matches no branch, such
    // as "close", goes straight on to closing the layer.
    if (action == "later") SetNextRequestDate(1);
    if (const auto layer = GetComponent<core::UILayer>()) layer->OnClickBtClose();
}

void PopupStoreReview::OpenStorePage() {
    Host::Current().OpenUrl(World::Current().Get<Settings>().GetString("links.store"));
}

void PopupStoreReview::OpenInqueryPage() {
    platform::QUIBManager::shared().getShowInquiry();
}

}  // namespace quillmere::popups
