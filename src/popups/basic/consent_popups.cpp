/*
 * Opens and fills the migration notice, its result and the developer's terms. The notice chooses
 * its wording by the player's country when it is enabled, while the result's text is set by its
 * opener before the popup is shown. The terms popup keeps two ticks, and its boxes and start
 * button are redrawn from them after a tap. The notice and the terms both lead to the same terms
 * page.
 */
#include "popups/basic/consent_popups.h"

#include "engine/canvas/button.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/open_page.h"
#include "session/cache_data_manager.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::popups {

using core::UILayer;

using namespace engine;
using session::CacheDataManager;

namespace {

void OpenTermsPage() {
    OpenPage(CacheDataManager::Instance().TermsInfoeUrl());
}

}  // namespace

QM_COMPONENT(PopMigration);
QM_COMPONENT(PopMigrationResult);
QM_COMPONENT(PopUlvoTerms);
QM_POPUP(PopMigration, "Popup_Migration", "popups/Migration", Panel::Safe);
QM_POPUP(PopMigrationResult, "Popup_MigrationResult", "popups/MigrationResult", Panel::Safe);
QM_POPUP(PopUlvoTerms, "Popup_UlvoTerms", "popups/UlvoTerms", Panel::Safe);

Ref<UILayer> BasePopupManager::OpenMigrationPopup(CALLBACK callback) {
    return OpenPopup(Provide<PopMigration>()->GetObject(), std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenMigrationResultPopup(std::string_view text, CALLBACK callback) {
    const Ref<PopMigrationResult> result = Provide<PopMigrationResult>();
    result->PopSetting(text);
    return OpenPopup(result->GetObject(), std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenUlvoTerms(CALLBACK callback) {
    return OpenPopup(Provide<PopUlvoTerms>()->GetObject(), std::move(callback));
}

void PopMigration::Describe(Schema<PopMigration>& s) {
    QM_FIELD(mBtnNo);
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btn);
    QM_METHOD(OnClick);
}

void PopMigration::OnEnable() {
    const auto& store = CacheDataManager::Instance();
    // Either spelling of the country code counts. It shows the refusing button and changes the
    // other button's label from {ok} to {Text_Accept}.
    const bool isUs = store.countryCode == "US" || store.countryCode == "USA";
    mBtnNo->SetActive(isUs);
    Text_btn->SetLocalizedText(isUs ? "{Text_Accept}" : "{ok}");
    Text_mes->SetText(store.GetLocalizationData(isUs ? "ui_transferofservice_notice_usa"
                                                     : "ui_transferofservice_notice"));
}

void PopMigration::OnClick() {
    OpenTermsPage();
}

void PopMigrationResult::Describe(Schema<PopMigrationResult>& s) {
    QM_FIELD(Text_mes);
}

void PopMigrationResult::PopSetting(std::string_view mes) {
    Text_mes->SetText(mes);
}

void PopUlvoTerms::Describe(Schema<PopUlvoTerms>& s) {
    QM_FIELD(Check_1);
    QM_FIELD(Check_2);
    QM_FIELD(CheckAll);
    QM_FIELD(BtnStartImage);
    QM_FIELD(BtnStart);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Check);
}

// Every index opens the same page, so the argument is ignored.
void PopUlvoTerms::OnClick(int) {
    OpenTermsPage();
}

void PopUlvoTerms::OnClick_Check(int index) {
    if (index == 0) mChekcBool1 = !mChekcBool1;
    if (index == 1) mChekcBool2 = !mChekcBool2;
    // Ticks both unless both are ticked already: from true and false, AgreesToAll is false and
    // both become true; from true and true, both become false.
    if (index == 2) mChekcBool1 = mChekcBool2 = !AgreesToAll();
    ShowChecks();
}

// Draws everything from the two flags, so it has to follow a change to them. OnStart calls it too,
// which keeps the start button disabled until both are ticked.
void PopUlvoTerms::ShowChecks() {
    Check_1->UpdateUI(mChekcBool1);
    Check_2->UpdateUI(mChekcBool2);
    CheckAll->UpdateUI(AgreesToAll());
    BtnStartImage->UpdateUI(AgreesToAll());
    BtnStart->SetInteractable(AgreesToAll());
}

}  // namespace quillmere::popups
