/*
 * Declares the analytics requests and the records that travel with them. Revenue and the texts of
 * the consent view go out as records, while plain events carry a name and, if wanted, an
 * AnalyticsAttributes. Consent runs both ways: setConsent and getConsent exchange a text map per
 * provider, and the consent views report a list of ConsentStatus to a listener once executeEngine
 * receives their answer.
 */
#pragma once

#include "platform/quib/analytics_attributes.h"
#include "platform/quib/result_api.h"

namespace quillmere::quib {

// The numbers are written out, so reordering the names does not change them.
QM_ENUM(TrackingType, ADJUST = 0, SINGULAR = 1, APPSFLYER = 2);

struct AnalyticsAdRevenue {
    double revenue = 0;
    std::string adPlatform;
    std::string adUnitId;
    std::string adType;
    std::string adPlacement;
    // A caller that sets only the revenue reports it in US dollars, so any other currency must be
    // set along with the amount.
    std::string currency = "USD";
    // Repeats the fields declared above; a new field belongs in both places.
    QUIB_RECORD(AnalyticsAdRevenue, revenue, adPlatform, adUnitId, adType, adPlacement, currency);
};

}  // namespace quillmere::quib

/// Events for the publisher's analytics, and the player's consent to them.
namespace quillmere::quib::Analytics {

// Keys for a ConsentSettings map, with CONSENT_GRANTED or CONSENT_DENIED as the value, for example
// "ad_storage" mapped to "granted". The map takes any text, so the compiler does not catch a
// misspelt key or value.
inline constexpr std::string_view CONSENT_TYPE_AD_STORAGE = "ad_storage";
inline constexpr std::string_view CONSENT_TYPE_AD_USER_DATA = "ad_user_data";
inline constexpr std::string_view CONSENT_TYPE_AD_PERSONALIZATION = "ad_personalization";
inline constexpr std::string_view CONSENT_TYPE_ANALYTICS_STORAGE = "analytics_storage";
inline constexpr std::string_view CONSENT_GRANTED = "granted";
inline constexpr std::string_view CONSENT_DENIED = "denied";

/// The texts of the consent view.
struct ConsentMode {
    struct ConsentForm {
        std::string providerName;
        int retentionPeriod = 0;
        std::string dataUsageTitle;
        std::string dataUsageDescription;
        std::string personalizationTitle;
        std::string personalizationDescription;
        QUIB_RECORD(ConsentForm, providerName, retentionPeriod, dataUsageTitle,
                    dataUsageDescription, personalizationTitle, personalizationDescription);
    };

    // One provider's outcome, as the listener receives it. Both consents are texts, not booleans,
    // so compare them with a value instead of testing for emptiness.
    struct ConsentStatus {
        std::string providerName;
        std::string consentForDataUsage;
        std::string consentForPersonalization;
        // Both dates are plain 64-bit numbers that start at zero; the type does not tell their
        // unit.
        std::int64_t consentDate = 0;
        std::int64_t expiredDate = 0;
        QUIB_RECORD(ConsentStatus, providerName, consentForDataUsage, consentForPersonalization,
                    consentDate, expiredDate);
    };

    std::string title;
    std::string companyName;
    std::string privacyPolicy;
    // May be absent, whereas the further forms in formList are simply an empty list when there are
    // none.
    std::optional<ConsentForm> mainForm;
    std::vector<ConsentForm> formList;
    QUIB_RECORD(ConsentMode, title, companyName, privacyPolicy, mainForm, formList);
};

using ConsentSettings = engine::OrderedMap<std::string, std::string>;
using ConsentModeListener = Callback<std::vector<ConsentMode::ConsentStatus>>;

void sendEvent(std::string_view eventName);
void sendEventWithAttributes(std::string_view eventName, const AnalyticsAttributes& attributes);
bool sendAnalyticsLog(const std::optional<JsonValue>& logData);
void sendTutorialComplete();
void sendAdRevenueEvent(const AnalyticsAdRevenue& revenue);
void sendUserEntryFunnelsLogs(const Text& funnelTrack, const Text& optionTag);
unsigned getRemainAnalyticsLogCount();
void setEnableTracker(TrackingType trackingType, bool isEnable);
void setEnableTracker(const Text& name, bool isEnable);

void setConsent(const Text& providerName, const ConsentSettings& settings);
std::optional<ConsentSettings> getConsent(const Text& providerName);
void showConsentModeIfRequire(const ConsentModeListener& listener);
void showConsentModeIfRequire(bool checkCmp, const std::optional<ConsentMode>& consentMode,
                              const ConsentModeListener& listener);
void showConsentMode(const ConsentModeListener& listener);
void showConsentMode(const std::optional<ConsentMode>& consentMode,
                     const ConsentModeListener& listener);

// Takes the native layer's later answer to a consent view; it is not a request that game code
// makes.
void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::Analytics
