#pragma once

#include "platform/quib/device/permission_view_data.h"
#include "platform/quib/result_api.h"

namespace quillmere::quib {

QM_ENUM(ZoneType, SANDBOX = 0, TEST = 1, REAL = 2, DEV = 3);

QM_ENUM(QuibThemeType, quibLight = 0, quibDark = 1);

QM_ENUM(QUIBLanguage, QUIBLanguageAR = 0, QUIBLanguageDE = 1, QUIBLanguageEN = 2,
        QUIBLanguageES = 3, QUIBLanguageFR = 4, QUIBLanguageID = 5, QUIBLanguageIT = 6,
        QUIBLanguageJA = 7, QUIBLanguageKO = 8, QUIBLanguagePT = 9, QUIBLanguageRU = 10,
        QUIBLanguageTH = 11, QUIBLanguageTR = 12, QUIBLanguageVI = 13, QUIBLanguageZHS = 14,
        QUIBLanguageZHT = 15);

/// Settings of outside sign-in and attribution services.
QM_ENUM(QuibConfigType, googleServerClientId = 0, googlePlayGamesServerClientId = 1,
        wechatSecret = 2, wechatPaymentKey = 3, adjustKey = 4, singularKey = 5, appsflyerKey = 6,
        airbridgeKey = 7, airbridgeAppName = 8, airbridgeSecretId = 9, airbridgeSecret = 10);

}  // namespace quillmere::quib

/// The SDK's settings, which the native layer holds. A getter without an answer gives its default.
namespace quillmere::quib::Configuration {

using onConfigurationGetMetaData = Callback<std::string>;

// The app and the SDK

/// All settings, as JSON text.
std::string getConfiguration();
std::string getQuibSDKVersion();
std::string getReferenceSDKVersion();
std::string getAppId();
void setAppId(const Text& appId);
std::string getQuibCertificationKey();
/// The key is a secret: never log it.
void setQuibCertificationKey(const Text& appKey);
std::string getCompany();
void setCompany(const Text& company);
std::string getChannel();
void setChannel(const Text& channel);
std::string getMarket();
void setMarket(const Text& market);
bool getUseLog();
void setUseLog(bool useLog);
void setConfigurations(QuibConfigType configType, const Text& value);
void getMetaData(const Text& key, bool forceReload, const onConfigurationGetMetaData& listener);

// Server and language

ZoneType getZone();
void setZone(ZoneType zone);
std::string getServerId();
void setServerId(const Text& serverId);
void updateServerId(const Text& serverId);
std::string setGameLanguage(const Text& gameLanguage);
std::string updateGameLanguage(const Text& gameLanguage);
std::string getQuibCountry();
std::string getQuibTimeZone();

// Time-outs and limits

int getHttpConnectTimeout();
void setHttpConnectTimeout(int seconds);
int getHttpReadTimeout();
void setHttpReadTimeout(int seconds);
int getChatConnectionTimeout();
void setChatConnectionTimeout(int timeout);
int getMaxGameLogSize();
void setMaxGameLogSize(int size);
unsigned getAnalyticsSendLimit();
void setAnalyticsSendLimit(unsigned limit);
unsigned getAnalyticsQueueLimit();
void setAnalyticsQueueLimit(unsigned limit);
float getAnalyticsSendCycleSeconds();
void setAnalyticsSendCycleSeconds(float seconds);

// Permissions and age gates

/// As JSON text.
std::string getPermissions();
void setPermissions(const std::optional<JsonValue>& permissions);
void setQuibPermissionViewOn(bool isOn);
PermissionViewData getPermissionViewData(QUIBLanguage language);
bool getAgeGateU13();
void setAgeGateU13(bool ageGateU13);
bool getAgeGateU16Agree();
bool getLegalGuardianConsentAgree();

// The SDK's views

int getSystemUI();
void setSystemUI(int uiFlags);
/// Light when the answer names no theme.
QuibThemeType getQuibTheme();
void setQuibTheme(QuibThemeType theme);
void setQuibOrientation(const Text& orientation);
void setQuibCommunityUrl(const Text& url);
bool getCrossPromotionBannerShowing();
void setCrossPromotionBannerShowing(bool showing);
bool getEnableGameController();
void setEnableGameController(bool enable);
void setUsePrivateBrowsingForAuth(bool use);

void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::Configuration
