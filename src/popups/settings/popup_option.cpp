/*
 * Runs the settings popup: sound, notifications, sign-in providers, inquiries and the choice of
 * server. `OnCreate` prepares the server list and the provider buttons once, and `OnEnable`
 * redraws the switches from stored settings. Notification consent belongs to the platform, so each
 * change is sent there and every answer ends in `OnRemotePush`, which redraws or restores the
 * switches. Account changes end in `RefreshAccount`, or in `RestartAtIntro` when the session must
 * begin anew. Changing the server clears the preferences and quits.
 */
#include "popups/settings/popup_option.h"

#include <algorithm>

#include "core/audio/caudio_player.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/encoding.h"
#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/host/local_time.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_login.h"
#include "net/network_manager.h"
#include "net/server_url.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/push/push_manager.h"
#include "session/delivery/base_data.h"
#include "session/delivery/data_manager.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"
#include "ui/widgets/toggle_on_off.h"
#include "ui/widgets/ugui_drop_down_list.h"

namespace quillmere::popups {

using namespace engine;
using core::PopupRespond;
using core::Prefs;
using core::SecurityPlayerPrefs;
using core::UIControlManager;
using platform::QUIBManager;
using session::Store;
using ui::TextTranslator;

QM_COMPONENT(PopupOption);
QM_POPUP(PopupOption, "Popup_Option", "popups/Option", Panel::Safe);

namespace {

constexpr char kGemEffect[] = "GEMEFFECT_ACTIVE";

/// The sign-in providers, in the order of every array of the template.
struct Provider {
    // Must equal the name of the button's object, as `OnClick_Login` finds the provider by it.
    std::string_view button;
    quib::AuthV4::ProviderType type;
    // A pointer to the getter rather than its value, so that each redraw and each press asks for
    // the present state.
    bool (QUIBManager::*linked)() const;
    std::string_view connect, disconnect;
    std::string_view analytics;  ///< empty: none
};
const Provider kProviders[] = {
    {"QUIB_LOGIN", quib::AuthV4::ProviderType::QUIB, &QUIBManager::GetEnableQuib,
     "{login_connect_quib_ment}", "{login_disconnect_quib_ment}", "cu_account_linkage_quib"},
    {"GOOGLE_LOGIN", quib::AuthV4::ProviderType::GOOGLE, &QUIBManager::GetEnableGoogle,
     "{login_connect_google_ment}", "{login_disconnect_google_ment}", "cu_account_linkage_google"},
    {"IOS_LOGIN", quib::AuthV4::ProviderType::APPLE, &QUIBManager::GetEnableIos,
     "{login_connect_ios_ment}", "{login_disconnect_ios_ment}", ""},
    {"FACEBOOK_LOGIN", quib::AuthV4::ProviderType::FACEBOOK, &QUIBManager::GetEnableFaceBook,
     "{login_connect_facebook_ment}", "{login_disconnect_facebook_ment}",
     "cu_account_linkage_facebook"},
    {"APPLE_LOGIN", quib::AuthV4::ProviderType::SIGNIN_APPLE, &QUIBManager::GetEnableApple,
     "{login_connect_apple_ment}", "{login_disconnect_apple_ment}", ""},
};

enum ToastKind { kNoToast = -1, kNotices = 0, kNight = 1 };
// These are positions in `mPushSettings`, so the template must list its switches in this order.
enum Switch { kAutoPopup, kNotice, kNightNotice, kRoulette };

std::string Setting(std::string_view name, std::string_view fallback = "") {
    return World::Current().Get<Settings>().GetString(name, fallback);
}

bool AutoPopup() {
    // Until the player has used the switch, it is on except where `isGlobal()` holds.
    return Prefs::GetBool(Prefs::AUTO_POP_PUSH, !Store().isGlobal());
}

BasePopupManager& Popups() {
    return BasePopupManager::Instance();
}

}  // namespace

Ref<core::UILayer> BasePopupManager::OpenOptionPopup() {
    return OpenPopup(Provide<PopupOption>()->GetObject());
}

std::string PopupOption::InquiryLink(std::string_view address, std::string_view subject) {
    // In a mailto link a plus sign stands for itself, not for a space, so "My+question" must
    // become "My%20question". The body is left empty.
    return Format("mailto:{0}?subject={1}&body={2}", address,
                  Replace(UrlEscape(subject), "+", "%20"), "");
}

std::string PopupOption::VersionText(std::string_view version, std::string_view serverBase,
                                     std::string_view livePrefix) {
    // An empty prefix would be found in any address, so it is ruled out first and counts as not
    // live. Version "1.2.0" stays as it is on the live server and reads "1.2.0T" on another.
    const bool live = !livePrefix.empty() && serverBase.find(livePrefix) != serverBase.npos;
    return live ? std::string(version) : Format("{0}T", version);
}

void PopupOption::Describe(Schema<PopupOption>& s) {
    QM_FIELD(mSoundSettings);
    QM_FIELD(mPushSettings);
    QM_FIELD(mGemEffectSetting);
    QM_FIELD(spIconLogin);
    QM_FIELD(spIconLogOut);
    QM_FIELD(spLoginOut_Bg);
    QM_FIELD(mLogInBtnIcon);
    QM_FIELD(Text_Login);
    QM_FIELD(mLoginIcons);
    QM_FIELD(mLoginCheck);
    QM_FIELD(mBtnLogOut);
    QM_FIELD(mBtnDelete);
    QM_FIELD(mBtnLogOutImage);
    QM_FIELD(mNightPush);
    QM_FIELD(ScrollContent);
    QM_FIELD(mTextTip);
    QM_FIELD(mLogin);
    QM_FIELD(mPlayerId);
    QM_FIELD(Text_version);
    QM_FIELD(mBtn1_1);
    QM_FIELD(Text_email);
    QM_FIELD(mBtn);
    QM_FIELD(mServerDropDown);
    QM_FIELD(mNightPushCheck);
    QM_METHOD(OnClick_Login);
    QM_METHOD(OnClick_LogOut);
    QM_METHOD(OnClick_Delete);
    QM_METHOD(OnClickTerms);
    QM_METHOD(OnClick_Profile);
    QM_METHOD(OnClickInquiry);
    QM_METHOD(SetBgmSetting);
    QM_METHOD(SetSoundSetting);
    QM_METHOD(SetVoiceSetting);
    QM_METHOD(SetGemEffectSkip);
    QM_METHOD(SetAutoPopupPushSetting);
    QM_METHOD(SetPushSetting);
    QM_METHOD(SetNightPushSetting);
    QM_METHOD(SetRoulettePushSetting);
}

// ---- Creation and each showing

void PopupOption::OnCreate() {
    // `idx` is what the drop-down reports and `ChangeServer` looks up, while the language tells
    // which entry is the current one.
    mServerList = {{0, "{SERVER_0}", SystemLanguage::Korean},
                   {1, "{SERVER_1}", SystemLanguage::English}};
    Text_email->SetActive(false);
    mBtn1_1->SetActive(true);
    for (const auto& button : mBtn) {
        // All start hidden, and `RefreshAccount` shows those that the store's provider list names.
        // The map lets it find them by that name.
        button->SetActive(false);
        mProviderBtn[button->Name()] = button;
    }

    mServerDropDown->Items.clear();
    for (const ServerInfo& server : mServerList) {
        mServerDropDown->Items.emplace_back(TextTranslator::Translate(server.name));
    }
    mServerDropDown->Initialize();
    ShowServerOfLanguage();
    // Registered only now, so that filling the list raised no change.
    mServerDropDown->OnSelectionChanged.Add(*this, [this](int idx) { ServerValueChange(idx); });
}

void PopupOption::ShowServerOfLanguage() {
    for (const ServerInfo& server : mServerList) {
        // If no entry has the current language, the selection stays as it was.
        if (server.language == Store().language()) mServerDropDown->DefaultUI(server.idx);
    }
}

void PopupOption::OnEnable() {
    Text_version->SetText(VersionText(Host::Current().appVersion,
                                      *Constants::ServerUrl::SERVER_BASE_URL,
                                      Setting("links.live_server")));
    mNightPush->SetActive(!Store().isGlobal());
    StartTask(RebuildLayout());

    const auto& setting = session::DataManager::mSetting();
    // Slots 0, 1 and 2 are music, effects and voice, the same numbers that the three setters store
    // under. The shorter of the two lists ends the loop.
    for (int i = 0; i < std::ssize(mSoundSettings) && i < std::ssize(setting); ++i) {
        // Set without notice, so that showing a stored value does not run the setter and store it
        // again. The on/off view therefore has to be told separately.
        mSoundSettings[i]->SetIsOnWithoutNotify(setting[i] > 0);
        if (const auto view = mSoundSettings[i]->GetComponent<ui::ToggleOnOff>())
            view->ValueChange(true, setting[i] > 0);
    }
    AskPushConsent();
    mGemEffectSetting->SetIsOnWithoutNotify(SecurityPlayerPrefs::GetBool(kGemEffect, true));
    if (const auto view = mGemEffectSetting->GetComponent<ui::ToggleOnOff>())
        view->ValueChange(true, mGemEffectSetting->IsOn());
    RefreshAccount();
}

// The spacing moves a little and back, which makes the page lay itself out anew once its rows
// have their sizes.
Task<> PopupOption::RebuildLayout() {
    ScrollContent->SetSpacing(ScrollContent->Spacing() - 0.01f);
    co_await Seconds(0.2);
    ScrollContent->SetSpacing(ScrollContent->Spacing() + 0.01f);
}

// ---- Notifications

void PopupOption::AskPushConsent() {
    // This switch is kept in the preferences, so it can be drawn at once. The other three wait for
    // the platform's answer.
    mPushSettings.at(kAutoPopup)->ValueChange(false, AutoPopup());
    QUIBManager::shared().getRemotePush(
        Guard([this](bool success, const std::string&, const quib::RemotePush& answer) {
            OnRemotePush(success, answer, kNoToast);
        }));
}

// Takes the answer to the first question as well as to both consent changes. `toastKind` says
// which it was, and so whether there is something to announce.
void PopupOption::OnRemotePush(bool success, const quib::RemotePush& answer, int toastKind) {
    // The roulette's notification follows the player's wish whatever the platform said.
    const bool roulette = Prefs::GetBool(Prefs::ROULETTE_PUSH, true);
    mPushSettings.at(kRoulette)->ValueChange(false, roulette);
    if (roulette) {
        PushManager::Instance().SetRoulettePush();
    } else {
        PushManager::Instance().SetRoulettePushCancle();
    }
    if (!success) {
        // The platform kept what it had: so does the popup's copy, and its switches show that.
        remotePush = mConsentBefore;
        mPushSettings.at(kNotice)->ValueChange(false, remotePush.isAgreeNotice);
        mPushSettings.at(kNightNotice)->ValueChange(false, remotePush.isAgreeNight);
        return;
    }
    // Both copies take the platform's answer rather than the value that was asked for, so a later
    // failure has a confirmed state to return to.
    remotePush = mConsentBefore = answer;
    mPushSettings.at(kNotice)->ValueChange(false, remotePush.isAgreeNotice);
    mPushSettings.at(kNightNotice)->ValueChange(false, remotePush.isAgreeNight);
    // The first question changed nothing, so it announces nothing. A night consent is announced
    // only where `mNightPushCheck` is set.
    if (toastKind == kNoToast || (toastKind == kNight && !mNightPushCheck)) return;

    // Only a consent that the platform has taken is announced, with the day it was given.
    const bool on = toastKind == kNotices ? remotePush.isAgreeNotice : remotePush.isAgreeNight;
    const char* key = toastKind == kNotices ? (on ? "{Text_mes_82}" : "{Text_mes_83}")
                                            : (on ? "{Text_mes_84}" : "{Text_mes_85}");
    UIControlManager::Instance().ShowToast(
        Format(TextTranslator::Translate(key), LocalNow().ToString("yyyy.MM.dd")));
}

void PopupOption::SetAutoPopupPushSetting() {
    // The new value is the opposite of the effective one, default included, so the first press
    // always changes what is seen.
    const bool on = !AutoPopup();
    Prefs::SetBool(Prefs::AUTO_POP_PUSH, on);
    mPushSettings.at(kAutoPopup)->ValueChange(false, on);
}

void PopupOption::SetRoulettePushSetting() {
    Prefs::SetBool(Prefs::ROULETTE_PUSH, !Prefs::GetBool(Prefs::ROULETTE_PUSH, true));
    // The answer runs `OnRemotePush`, which schedules or cancels the roulette's notification and
    // redraws its switch. Without this call the new wish would be stored but not acted on yet.
    AskPushConsent();
}

void PopupOption::SetPushSetting() {
    // Kept before the local copy is changed, so that `OnRemotePush` can put it back if the
    // platform refuses.
    mConsentBefore = remotePush;
    const bool wasOn = remotePush.isAgreeNotice;
    remotePush.isAgreeNotice = !wasOn;
    // Night notices need the general consent, so they go off with it. With both on, one press
    // turns both off, and the next turns on only the general one.
    if (wasOn) remotePush.isAgreeNight = false;
    QUIBManager::shared().setRemotePush(
        remotePush, Guard([this](bool success, const std::string&, const quib::RemotePush& answer) {
            OnRemotePush(success, answer, kNotices);
        }));
}

void PopupOption::SetNightPushSetting() {
    if (!mNightPushCheck) return;
    // Night consent cannot be given on its own: the player is told so, the switch is drawn off
    // again, and nothing is sent.
    if (!remotePush.isAgreeNotice) {
        UIControlManager::Instance().ShowToast(TextTranslator::Translate("{Text_mes_81}"));
        mPushSettings.at(kNightNotice)->ValueChange(false, false);
        return;
    }
    mConsentBefore = remotePush;
    remotePush.isAgreeNight = !remotePush.isAgreeNight;
    QUIBManager::shared().setRemotePush(
        remotePush, Guard([this](bool success, const std::string&, const quib::RemotePush& answer) {
            OnRemotePush(success, answer, kNight);
        }));
}

// ---- Sound and the gem effect

void PopupOption::SetBgmSetting(bool isOn) {
    // The switch says "on" while the player takes "mute", hence the negation. The stored 1 or 0
    // goes to slot 0, where `OnEnable` reads it back.
    core::CAudioPlayer::Instance().SetBgmMute(!isOn);
    session::DataManager::SetSetting(0, isOn ? 1 : 0);
}

void PopupOption::SetSoundSetting(bool isOn) {
    core::CAudioPlayer::Instance().SetSfxMute(!isOn);
    session::DataManager::SetSetting(1, isOn ? 1 : 0);
}

void PopupOption::SetVoiceSetting(bool isOn) {
    core::CAudioPlayer::Instance().SetVoiceMute(!isOn);
    session::DataManager::SetSetting(2, isOn ? 1 : 0);
}

void PopupOption::SetGemEffectSkip(bool isOn) {
    // What is stored is the switch's own position, not its opposite: `OnEnable` shows it
    // unchanged, and takes true when nothing is stored.
    SecurityPlayerPrefs::SetBool(kGemEffect, isOn);
}

// ---- The account

void PopupOption::RefreshAccount() {
    auto& quib = QUIBManager::shared();
    quib.ProviderTypeCheck();
    for (int slot = 0; slot < std::ssize(kProviders); ++slot) {
        const Provider& provider = kProviders[slot];
        const bool linked = (quib.*provider.linked)();
        // The template may have fewer entries than the provider table, and a provider without a
        // counterpart is passed over. `spIconLogOut` has to be as long as `spIconLogin`, since
        // `at` throws beyond its end.
        if (slot < std::ssize(mLogInBtnIcon) && slot < std::ssize(spIconLogin))
            mLogInBtnIcon[slot]->SetSprite((linked ? spIconLogin : spIconLogOut).at(slot));
        if (slot < std::ssize(mLoginIcons)) mLoginIcons[slot]->SetActive(linked);
        if (slot < std::ssize(mLoginCheck)) mLoginCheck[slot]->SetActive(linked);
        if (slot < std::ssize(Text_Login))
            Text_Login[slot]->SetText(
                TextTranslator::Translate(linked ? provider.disconnect : provider.connect));
    }

    mLogin->GetObject().SetActive(true);
    // Anyone but a guest can sign out. `OnClick_LogOut` relies on this flag, so it has to be
    // renewed after each change of the account.
    mLogOutBtn = !quib.GetEnableGuest();
    // The template holds two backgrounds: 0 for a guest and 1 for a signed-in player.
    mBtnLogOutImage->SetSprite(spLoginOut_Bg.at(mLogOutBtn ? 1 : 0));
    mLogin->SetText(mLogOutBtn ? TextTranslator::Translate("{popup_option_text_9}") : "GUEST");
    mTextTip->SetText(
        TextTranslator::Translate(mLogOutBtn ? "{logout_tip_ment}" : "{login_tip_ment}"));
    mBtnLogOut->SetActive(mLogOutBtn);
    mBtnDelete->SetActive(mLogOutBtn);
    mPlayerId->SetText(Format("CS Code : {0}", quib.GetPlayerId()));

    for (const auto type : Store().providerType) {
        // The button's object must bear the enum's name. A provider for which the template has no
        // button is skipped.
        const auto button = mProviderBtn.find(EnumName(type));
        if (button != mProviderBtn.end()) button->second->SetActive(true);
    }
    UIControlManager::Instance().ShowIndicator(false);
}

// One handler serves all the providers: a press links an unlinked one and unlinks a linked one. A
// button whose name is not in the table does nothing.
void PopupOption::OnClick_Login(Ref<Object> button) {
    const auto provider = std::ranges::find(kProviders, button->Name(), &Provider::button);
    if (provider == std::end(kProviders)) return;
    // Kept for `OnLinked`, whose answer does not say which provider it concerns.
    mProviderType = provider->type;
    auto& quib = QUIBManager::shared();
    if (!(quib.*provider->linked)()) {
        UIControlManager::Instance().ShowIndicator(true);
        quib.connect(mProviderType,
                     Guard([this](bool success, const std::string&, bool moveToTitle) {
                         OnLinked(success, moveToTitle);
                     }));
        return;
    }
    const auto player = quib::AuthV4::getPlayerInfo();
    // The last provider cannot be unlinked, as the player would have no way left to sign in: with
    // one linked the tip is shown, with two the unlinking goes on. Missing player information is
    // treated like the first case.
    if (!player || player->providerInfoData.size() <= 1) {
        Popups().OpenBasicMesPopup(TextTranslator::Translate("{connect_tip_ment}"));
        return;
    }
    UIControlManager::Instance().ShowIndicator(true);
    quib.disconnect(mProviderType,
                    Guard([this](bool success, const std::string&) { OnUnlinked(success); }));
}

void PopupOption::OnLinked(bool success, bool moveToTitle) {
    UIControlManager::Instance().ShowIndicator(false);
    if (!success) {
        UIControlManager::Instance().ShowToast(TextTranslator::Translate("{Text_mes_79}"));
        return;
    }
    const auto provider = std::ranges::find(kProviders, mProviderType, &Provider::type);
    if (provider != std::end(kProviders) && !provider->analytics.empty())
        Store().SetQuibLog(std::string(provider->analytics));
    // The session starts over at the intro, so neither the link request nor a redraw of this page
    // is wanted.
    if (moveToTitle) return RestartAtIntro();

    net::NetworkLogin::Instance().UserLoginLink(Store().playerId);
    UIControlManager::Instance().ShowToast(TextTranslator::Translate("{login_connect_ment}"));
    RefreshAccount();
}

void PopupOption::OnUnlinked(bool success) {
    UIControlManager::Instance().ShowIndicator(false);
    // A failed unlinking leaves the page as it was, since the provider is still linked.
    if (!success) return;
    net::NetworkLogin::Instance().UserLoginLink(Store().playerId);
    QUIBManager::shared().LoginInitialize();
    RefreshAccount();
}

void PopupOption::RestartAtIntro() {
    // Stays on while the scene changes, as nothing in this method turns it off. The session's data
    // is reset before the load, so the intro does not begin with the former account's.
    UIControlManager::Instance().ShowIndicator(true);
    session::BaseData::Reset();
    QUIBManager::shared().LoginInitialize();
    UIControlManager::Instance().ClearCamera(true);
    UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_POPFORNAME,
                                           Enums::Scene::Scene_Intro, Enums::SceneAniType::Slide,
                                           "000000");
}

void PopupOption::OnClick_LogOut() {
    // A guest has no account to sign out of, so a toast answers instead of the question.
    if (!mLogOutBtn) {
        UIControlManager::Instance().ShowToast(TextTranslator::Translate("{Text_mes_80}"));
        return;
    }
    Popups().OpenBasicMesPopup(TextTranslator::Translate("{logout_ment}"), Enums::ButtonType::two,
                               Guard([this](PopupRespond respond, const std::any&) {
                                   if (respond == PopupRespond::YES) SignOut();
                               }));
}

void PopupOption::SignOut() {
    UIControlManager::Instance().ShowIndicator(true);
    QUIBManager::shared().signOut(Guard([this](bool success, const std::string&) {
        UIControlManager::Instance().ShowIndicator(false);
        if (success) return RestartAtIntro();
        // The failure box offers another try: YES calls `SignOut` again, and this can repeat until
        // it succeeds or the player answers otherwise.
        Popups().OpenBasicMesPopup(TextTranslator::Translate("{logout_fail_ment}"),
                                   Enums::ButtonType::two,
                                   Guard([this](PopupRespond respond, const std::any&) {
                                       if (respond == PopupRespond::YES) SignOut();
                                   }));
    }));
}

void PopupOption::OnClick_Delete() {
    Popups().OpenBasicMesPopup(
        TextTranslator::Translate("{Text_user_delete_2}"), Enums::ButtonType::two,
        Guard([this](PopupRespond respond, const std::any&) {
            if (respond != PopupRespond::YES) return;
            // The order matters: the server deletes the player first, and only its success leads
            // to signing out. If the deletion fails, the player stays signed in and sees a
            // message.
            net::NetworkManager::Instance().PlayerDelete(Guard([this](bool deleted) {
                if (deleted) return SignOut();
                Popups().OpenBasicMesPopup(TextTranslator::Translate("{Text_mes_68}"));
            }));
        }));
}

// ---- The service's pages

void PopupOption::OnClickTerms() {
    QUIBManager::shared().showTerms({});
}

void PopupOption::OnClick_Profile() {
    QUIBManager::shared().showProfile();
}

// Without a mail program the address is said instead, with the code that the letter should carry.
void PopupOption::OnClickInquiry() {
    const std::string address = Setting("links.support_mail");
    // The address is copied into the callback, because the answer can come after this method has
    // returned and its local string is gone.
    Host::Current().OpenUrl(
        InquiryLink(address, TextTranslator::Translate("{Text_mes_106}")),
        Guard([address](bool opened) {
            if (opened) return;
            Popups().OpenBasicMesPopup(
                ui::Phrase("{inquiry_unopened}", address, QUIBManager::shared().GetPlayerId()));
        }));
}

// ---- The server

void PopupOption::ServerValueChange(int idx) {
    // On while the settings are hidden too: a change of scene closes the question with them.
    StartAsync(ChangeServer(idx));
}

// Awaits the answer rather than taking a callback: the back key closes the question without one,
// and the list must go back to the current server then too.
Task<> PopupOption::ChangeServer(int idx) {
    const PopupRespond respond =
        co_await Popups()
            .OpenBasicMesPopup(TextTranslator::Translate("{SERVER_TEXT_1}"), Enums::ButtonType::two)
            ->Answered();
    const auto server = std::ranges::find(mServerList, idx, &ServerInfo::idx);
    // Any answer but YES, or an index that is not in the list, changes nothing. The store still
    // has the old language, so `ShowServerOfLanguage` moves the drop-down back to the old entry.
    if (respond != PopupRespond::YES || server == mServerList.end()) {
        ShowServerOfLanguage();
        co_return;
    }
    // Copied out of the popup's list, so that the quit handler below holds a plain value and needs
    // nothing from the popup.
    const engine::SystemLanguage language = server->language;
    ClearForServer(language);
    // Quitting lets an open story store its place once more, after the clearing: it is cleared
    // again once every scene has had its say.
    World::Current().onQuit.Add(*this, [language] { ClearForServer(language); });
    World::Current().RequestQuit();
}

// Every preference goes, with the saved places and the consent: only what the next start must not
// ask again is written back.
void PopupOption::ClearForServer(engine::SystemLanguage language) {
    // Has to come first, as it would wipe the values written below. `Save` comes last so that it
    // covers them all, which matters because the program is about to quit. Running the whole
    // method twice gives the same result.
    Prefs::DeleteAll();
    Prefs::SetBool(Prefs::IS_FIRST_RUN, false);
    Prefs::SetString(Prefs::APP_VERSION, Host::Current().appVersion);
    Prefs::SetBool(Prefs::ULVO_TERMS, true);
    Store().SetLanguage(language);
    Prefs::Save();
}

}  // namespace quillmere::popups
