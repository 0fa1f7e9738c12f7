#include "platform/quib/configuration.h"

#include "platform/quib/bridge/request.h"
#include "platform/quib/logger.h"

namespace quillmere::quib::Configuration {
namespace {

constexpr Service Call{"Configuration"};
constexpr std::string_view kAnswered[] = {"getMetaData"};

/// In the order of `QUIBLanguage`.
constexpr std::string_view kLanguageCodes[] = {"ar", "de", "en",      "es",     "fr", "id",
                                               "it", "ja", "ko",      "pt",     "ru", "th",
                                               "tr", "vi", "zh-hans", "zh-hant"};

std::string_view LanguageCode(QUIBLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return index < std::size(kLanguageCodes) ? kLanguageCodes[index] : "";
}

// As a rule a value travels under the name of its method.

template <class T = std::string>
T Get(std::string_view method, T fallback = {}) {
    return Call(method).Get(method, fallback);
}

template <class T>
JsonValue Set(std::string_view method, const T& value) {
    return Call(method).With(method, value).Send();
}

std::string Exchange(std::string_view method, const Text& value) {
    return FromJson<std::string>(Set(method, value)[method]);
}

std::string GetPrinted(std::string_view method) {
    const auto value = Get<JsonValue>(method);
    return value.IsNull() ? "" : value.Print();
}

void SetAndLog(const std::string& method, std::string_view key, bool value) {
    const Request request = Call(method).With(key, value);
    QuibLogger::Log(method + " To String = " + request.Print());
    request.Send();
}

}  // namespace

std::string getConfiguration() {
    return GetPrinted("getConfiguration");
}

std::string getQuibSDKVersion() {
    return Get("getQuibSDKVersion");
}

std::string getReferenceSDKVersion() {
    return Get("getReferenceSDKVersion");
}

std::string getAppId() {
    return Get("getAppId");
}

void setAppId(const Text& appId) {
    Set("setAppId", appId);
}

std::string getQuibCertificationKey() {
    return Get("getQuibCertificationKey");
}

void setQuibCertificationKey(const Text& appKey) {
    Call("setQuibCertificationKey").With("appKey", appKey).Send();
}

std::string getCompany() {
    return Get("getCompany");
}

void setCompany(const Text& company) {
    Set("setCompany", company);
}

std::string getChannel() {
    return Get("getChannel");
}

void setChannel(const Text& channel) {
    Set("setChannel", channel);
}

std::string getMarket() {
    return Get("getMarket");
}

void setMarket(const Text& market) {
    Set("setMarket", market);
}

bool getUseLog() {
    return Get<bool>("getUseLog");
}

void setUseLog(bool useLog) {
    Set("setUseLog", useLog);
}

void setConfigurations(QuibConfigType configType, const Text& value) {
    Call("setConfigurations").With("configType", configType).With("value", value).Send();
}

void getMetaData(const Text& key, bool forceReload, const onConfigurationGetMetaData& listener) {
    Call("getMetaData", Reply(listener, "value"))
        .With("key", key)
        .With("forceReload", forceReload)
        .Send();
}

ZoneType getZone() {
    return MemberNamed<ZoneType>(Get("getZone")).value_or(ZoneType::SANDBOX);
}

void setZone(ZoneType zone) {
    Set("setZone", zone);
}

std::string getServerId() {
    return Get("getServerId");
}

void setServerId(const Text& serverId) {
    Set("setServerId", serverId);
}

void updateServerId(const Text& serverId) {
    Set("updateServerId", serverId);
}

std::string setGameLanguage(const Text& gameLanguage) {
    return Exchange("setGameLanguage", gameLanguage);
}

std::string updateGameLanguage(const Text& gameLanguage) {
    return Exchange("updateGameLanguage", gameLanguage);
}

std::string getQuibCountry() {
    return Get("getQuibCountry");
}

std::string getQuibTimeZone() {
    return Get("getQuibTimeZone");
}

int getHttpConnectTimeout() {
    return Get("getHttpConnectTimeout", 10);
}

void setHttpConnectTimeout(int seconds) {
    Set("setHttpConnectTimeout", seconds);
}

int getHttpReadTimeout() {
    return Get("getHttpReadTimeout", 15);
}

void setHttpReadTimeout(int seconds) {
    Set("setHttpReadTimeout", seconds);
}

int getChatConnectionTimeout() {
    return Get("getChatConnectionTimeout", -1);
}

void setChatConnectionTimeout(int timeout) {
    Set("setChatConnectionTimeout", timeout);
}

int getMaxGameLogSize() {
    return Get("getMaxGameLogSize", 50);
}

void setMaxGameLogSize(int size) {
    Set("setMaxGameLogSize", size);
}

unsigned getAnalyticsSendLimit() {
    return Get<unsigned>("getAnalyticsSendLimit");
}

void setAnalyticsSendLimit(unsigned limit) {
    Set("setAnalyticsSendLimit", limit);
}

unsigned getAnalyticsQueueLimit() {
    return Get<unsigned>("getAnalyticsQueueLimit");
}

void setAnalyticsQueueLimit(unsigned limit) {
    Set("setAnalyticsQueueLimit", limit);
}

float getAnalyticsSendCycleSeconds() {
    return Get<float>("getAnalyticsSendCycleSeconds");
}

void setAnalyticsSendCycleSeconds(float seconds) {
    Set("setAnalyticsSendCycleSeconds", seconds);
}

std::string getPermissions() {
    return GetPrinted("getPermissions");
}

void setPermissions(const std::optional<JsonValue>& permissions) {
    Set("setPermissions", permissions);
}

void setQuibPermissionViewOn(bool isOn) {
    Call("setQuibPermissionViewOn").With("isOn", isOn).Send();
}

PermissionViewData getPermissionViewData(QUIBLanguage language) {
    QuibLogger::Log("Enum To String = " + ToText(language));
    return Call("getPermissionViewData")
        .With("language", LanguageCode(language))
        .Get<PermissionViewData>("data");
}

bool getAgeGateU13() {
    return Get<bool>("getAgeGateU13");
}

void setAgeGateU13(bool ageGateU13) {
    Set("setAgeGateU13", ageGateU13);
}

bool getAgeGateU16Agree() {
    return Get<bool>("getAgeGateU16Agree");
}

bool getLegalGuardianConsentAgree() {
    return Get<bool>("getLegalGuardianConsentAgree");
}

int getSystemUI() {
    return Get<int>("getSystemUI");
}

void setSystemUI(int uiFlags) {
    Set("setSystemUI", uiFlags);
}

QuibThemeType getQuibTheme() {
    const auto name = Call("getQuibTheme").Get<std::string>("quibThemeType");
    return MemberNamed<QuibThemeType>(name, /*ignoreCase=*/true).value_or(QuibThemeType::quibLight);
}

void setQuibTheme(QuibThemeType theme) {
    Call("setQuibTheme").With("quibThemeType", theme).Send();
}

void setQuibOrientation(const Text& orientation) {
    Call("setQuibOrientation").With("quibOrientation", orientation).Send();
}

void setQuibCommunityUrl(const Text& url) {
    Call("setQuibCommunityUrl").With("quibCommunityUrl", url).Send();
}

bool getCrossPromotionBannerShowing() {
    return Get<bool>("getCrossPromotionBannerShowing");
}

void setCrossPromotionBannerShowing(bool showing) {
    Set("setCrossPromotionBannerShowing", showing);
}

bool getEnableGameController() {
    return Call("getEnableGameController").Get<bool>("enable");
}

void setEnableGameController(bool enable) {
    SetAndLog("setEnableGameController", "enable", enable);
}

void setUsePrivateBrowsingForAuth(bool use) {
    SetAndLog("setUsePrivateBrowsingForAuth", "use", use);
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace quillmere::quib::Configuration
