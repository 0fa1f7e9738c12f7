/*
 * Shows or hides the hints on a set of choice buttons and decides what the reader goes through
 * first. A tap toggles them at once when the title's state marks hints as free or a video has
 * already opened the scope of these choices. Otherwise the tap leads to a package popup or the
 * hint popup, and an earned video reward records the scope before toggling. The recorded scopes
 * and the on-off flag are held by the component itself.
 */
#include "story/commands/choice/choice_hint.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "story/commands/skin.h"

namespace quillmere::commands {

using namespace engine;
using core::PopupRespond;
using popups::BasePopupManager;
using session::CacheDataManager;

namespace {

constexpr std::string_view kTutorialSeen = "CHOICE_HINT_TUTORIAL";

/// 0 when the title offers no hint package.
std::int64_t HintProduct() {
    const auto& title = CacheDataManager::Instance().currentTitleData();
    // With no current title the result is 0 as well, which HintBtn reads as having no package to
    // offer.
    return title ? title->factor_hint_promotion : 0;
}

}  // namespace

QM_COMPONENT(Choice_HintObj);
QM_COMPONENT(Choice_Hint);

void Choice_HintObj::Describe(Schema<Choice_HintObj>& s) {
    QM_FIELD(mTapImg);
    QM_FIELD(mPlateImg);
    QM_FIELD(mText);
}

void Choice_HintObj::SetHintObj(std::shared_ptr<Sprite> icon, std::string_view valueText) {
    if (!mPlateImg) mPlateImg = GetComponent<Image>();
    Skin(mPlateImg, "choice_factor_white_n");
    mTapImg->ShowPicture(std::move(icon));
    mText->SetText(valueText);
}

void Choice_Hint::Describe(Schema<Choice_Hint>& s) {
    QM_FIELD(mChoices);
    QM_FIELD(mChoices_old);
    QM_FIELD(mHintOn);
    QM_FIELD(mHintIcon);
    QM_FIELD(mHintTuto);
    QM_FIELD(mTutorialObj);
    QM_METHOD(HintBtn);
}

void Choice_Hint::OnCreate() {
    Skin(mHintOn, "btn_hint_on");
    Skin(mHintIcon, "btn_hint");
    Skin(mHintTuto, "btn_hint_tuto");
}

void Choice_Hint::OnEnable() {
    mUsingHint = false;
    mHintOn->SetEnabled(false);
    // The flag is read before the next line stores it, so the tutorial shows on the first enabling
    // and stays hidden on later ones.
    mTutorialObj->SetActive(!core::SecurityPlayerPrefs::GetBool(kTutorialSeen));
    core::SecurityPlayerPrefs::SetBool(kTutorialSeen, true);
}

const std::vector<Ref<HintedChoice>>& Choice_Hint::Buttons() const {
    return CacheDataManager::Instance().currentTitleIsClassic() ? mChoices_old : mChoices;
}

void Choice_Hint::HintBtn() {
    // The calls to front() below need at least one button.
    if (Buttons().empty()) return;
    const auto& titleState = CacheDataManager::Instance().userData()->userTitleInfoNewData;
    const bool isFree = titleState && titleState->hint_yn == "Y";
    // The first button's scope stands for the whole set, since the choices of one script or node
    // share it.
    if (isFree || mWatchNodeList.contains(Buttons().front()->HintScope())) return Toggle();

    const std::int64_t product = HintProduct();
    // The package popup comes first only when there is a product and the check on its own key
    // passes. Otherwise the hint popup opens directly and is told whether a product exists.
    if (product == 0 ||
        !session::DataManager::TodayPopCheck(Format("Popup_One_Package_{0}", product))) {
        return PopChoiceHint(product != 0);
    }
    BasePopupManager::Instance().OpenPackageOne(
        product, true, Guard([this](PopupRespond respond, const std::any&) {
            // Closing the package leads on to the hint popup; other responses end the flow here.
            if (respond == PopupRespond::CLOSE) PopChoiceHint(true);
        }));
}

void Choice_Hint::PopChoiceHint(bool btnProduct) {
    BasePopupManager::Instance().OpenChoiceHint(
        btnProduct, Guard([this](PopupRespond respond, const std::any&) {
            if (respond == PopupRespond::YES) WatchVideo();
            if (respond == PopupRespond::NO) {
                // No callback is passed this time, so closing this package does not bring the hint
                // popup back.
                BasePopupManager::Instance().OpenPackageOne(HintProduct(), false);
            }
        }));
}

void Choice_Hint::WatchVideo() {
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(Guard([this](bool earned) {
        if (!earned) return;
        // OnEnable leaves this set alone, so a scope opened here toggles without popups even after
        // the button is hidden and shown again.
        mWatchNodeList.insert(Buttons().at(0)->HintScope());
        Toggle();
    }));
}

void Choice_Hint::Toggle() {
    if (mHintTuto) mHintTuto->SetActive(false);
    mUsingHint = !mUsingHint;
    mHintOn->SetEnabled(mUsingHint);
    for (const Ref<HintedChoice>& button : Buttons()) button->HintControl(mUsingHint);
}

}  // namespace quillmere::commands
