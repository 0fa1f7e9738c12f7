/*
 * Declares the settings popup as a scene component whose public handlers take clicks, switches and
 * the chosen server, while private methods hold the follow-up work. They work together through
 * shared members: references into the scene, the server list, the account provider and two push
 * consents held by value. The two text builders are static and public, so they can be called
 * without a popup.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/system_language.h"
#include "engine/scene/component.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/push.h"

namespace quillmere::engine {
// Forward declarations are enough here, since these types appear only inside `Ref` and
// `shared_ptr`. The quib headers are included in full because `RemotePush` is stored by value and
// `ProviderType` is nested in `AuthV4`.
class Image;
class Sprite;
class Text;
class Toggle;
class VerticalLayoutGroup;
}  // namespace quillmere::engine
namespace quillmere::ui {
class ToggleOnOff;
class UGUIDropDownList;
}  // namespace quillmere::ui

namespace quillmere::popups {

/// The settings: sound, notifications, the linked accounts, the service's pages, and the server
/// with its language, whose change wipes the local preferences and quits.
class PopupOption final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupOption>& s);

    /// One entry of the server drop-down. `language` is the service's, in the engine's numbering.
    struct ServerInfo {
        int idx = 0;
        std::string name;
        // An entry that sets no language counts as English.
        engine::SystemLanguage language = engine::SystemLanguage::English;
    };

    void OnClick_Login(engine::Ref<engine::Object> button);
    void OnClick_LogOut();
    void OnClick_Delete();
    void OnClickTerms();
    void OnClick_Profile();
    void OnClickInquiry();

    void SetBgmSetting(bool isOn);
    void SetSoundSetting(bool isOn);
    void SetVoiceSetting(bool isOn);
    void SetGemEffectSkip(bool isOn);

    // Unlike the sound setters above, these four receive no new state, so each has to find the
    // wanted value itself.
    void SetAutoPopupPushSetting();
    void SetPushSetting();
    void SetNightPushSetting();
    void SetRoulettePushSetting();

    void ServerValueChange(int idx);

    /// "mailto:{address}?subject={subject}&body=" with the subject escaped for addresses.
    static std::string InquiryLink(std::string_view address, std::string_view subject);
    /// The version, marked with "T" while the game server is not a live one.
    static std::string VersionText(std::string_view version, std::string_view serverBase,
                                   std::string_view livePrefix);

private:
    using ProviderType = quib::AuthV4::ProviderType;

    void OnCreate() override;
    void OnEnable() override;

    engine::Task<> RebuildLayout();
    engine::Task<> ChangeServer(int idx);
    // Static, so it can't read the popup's server list; the caller has to pass the language in.
    static void ClearForServer(engine::SystemLanguage language);
    void AskPushConsent();
    // `answer` is borrowed for the call; whatever must outlast it has to be copied into the
    // members.
    void OnRemotePush(bool success, const quib::RemotePush& answer, int toastKind);
    void RefreshAccount();
    // Two neighbouring flags of the same type: swapped arguments would still compile.
    void OnLinked(bool success, bool moveToTitle);
    void OnUnlinked(bool success);
    void SignOut();
    void RestartAtIntro();
    void ShowServerOfLanguage();

    std::vector<engine::Ref<engine::Toggle>> mSoundSettings;
    std::vector<engine::Ref<ui::ToggleOnOff>> mPushSettings;
    engine::Ref<engine::Toggle> mGemEffectSetting;
    // The sprites are held by shared ownership, so they stay alive at least as long as the popup
    // holds them.
    std::vector<std::shared_ptr<engine::Sprite>> spIconLogin;
    std::vector<std::shared_ptr<engine::Sprite>> spIconLogOut;
    std::vector<std::shared_ptr<engine::Sprite>> spLoginOut_Bg;
    std::vector<engine::Ref<engine::Image>> mLogInBtnIcon;
    std::vector<engine::Ref<engine::Text>> Text_Login;
    std::vector<engine::Ref<engine::Object>> mLoginIcons;
    std::vector<engine::Ref<engine::Object>> mLoginCheck;
    engine::Ref<engine::Object> mBtnLogOut;
    engine::Ref<engine::Object> mBtnDelete;
    engine::Ref<engine::Image> mBtnLogOutImage;
    engine::Ref<engine::Object> mNightPush;
    engine::Ref<engine::VerticalLayoutGroup> ScrollContent;
    engine::Ref<engine::Text> mTextTip;
    engine::Ref<engine::Text> mLogin;
    engine::Ref<engine::Text> mPlayerId;
    engine::Ref<engine::Text> Text_version;
    engine::Ref<engine::Object> mBtn1_1;
    engine::Ref<engine::Object> Text_email;
    std::vector<engine::Ref<engine::Object>> mBtn;
    engine::Ref<ui::UGUIDropDownList> mServerDropDown;
    bool mNightPushCheck = true;

    std::vector<ServerInfo> mServerList;
    // `std::less<>` allows a lookup by string view or literal without building a `std::string`.
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> mProviderBtn;
    ProviderType mProviderType = ProviderType::GUEST;
    bool mLogOutBtn = false;
    quib::RemotePush remotePush;
    /// The consent that the platform last confirmed.
    quib::RemotePush mConsentBefore;
};

}  // namespace quillmere::popups
