#include "platform/quib/promotion.h"

#include "engine/base/strings.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib::Promotion {
namespace {

constexpr Service Call{"Promotion"};

// clang-format off
constexpr std::string_view kAnswered[] = {
    "showPromotion", "showCustomContents", "showCustomContentsOnGameWindow", "showOfferwall",
    "showNews", "showMoreGames", "showReview", "showExit", "getViewInfo", "getBadgeInfo",
    "getBannerInfo", "getBannerInfoString", "getAppInvitationData", "getAppInvitationSenderInfo",
    "setEngagementHandler", "showUAShare"};
// clang-format on
constexpr std::string_view kViews[] = {"showCustomContents"};
constexpr std::string_view kViewsOnClose[] = {"showPromotion", "showNews"};

/// A source for an enumeration whose name comes in any case.
template <class E>
struct AnyCase {
    std::string_view key;
    E fallback{};

    E operator()(const JsonValue& answer) const {
        return MemberNamed<E>(FromJson<std::string>(answer[key]), /*ignoreCase=*/true)
            .value_or(fallback);
    }
};

constexpr AnyCase<PromotionEventType> kViewEvent{"promotionEventType"};

}  // namespace

void showPromotion(PromotionType promotionType, bool isForced, const onPromotionView& listener) {
    Call("showPromotion", Reply(listener, kViewEvent))
        .With("promotionType", promotionType)
        .With("isForced", isForced)
        .Show();
}

void showCustomContents(PromotionCustomType customType, const Text& contentsKey,
                        const onPromotionView& listener) {
    Call("showCustomContents", Reply(listener, kViewEvent))
        .With("customType", customType)
        .With("contentsKey", contentsKey)
        .Show();
}

void showCustomContentsOnGameWindow(PromotionCustomType customType, const Text& contentsKey,
                                    const onPromotionView& listener) {
    Call("showCustomContentsOnGameWindow", Reply(listener, kViewEvent))
        .With("customType", customType)
        .With("contentsKey", contentsKey)
        .Send();
}

void showNews(const Text& menu, const std::vector<int>& giftPidList,
              const onPromotionView& listener) {
    Call("showNews", Reply(listener, kViewEvent))
        .With("menu", menu)
        .With("giftPidList", giftPidList)
        .Show();
}

OfferwallState getOfferwallState() {
    return AnyCase<OfferwallState>{"offerwallState",
                                   OfferwallState::UNKNOWN}(Call("getOfferwallState").Send());
}

void showOfferwall(const onPromotionView& listener) {
    Call("showOfferwall", Reply(listener, kViewEvent)).Send();
}

void showReview(const onPromotionView& listener) {
    Call("showReview", Reply(listener, kViewEvent)).Send();
}

void showNativeReview() {
    Call("showNativeReview").Send();
}

void showExit(const onPromotionView& listener) {
    Call("showExit", Reply(listener, kViewEvent)).Send();
}

void getViewInfo(PromotionCustomType customType, const Text& contentsKey,
                 const onPromotionViewInfo& listener) {
    Call("getViewInfo", Reply(listener, "viewInfoList"))
        .With("customType", customType)
        .With("contentsKey", contentsKey)
        .Send();
}

void getBadgeInfo(const onPromotionBadgeInfo& listener) {
    Call("getBadgeInfo", Reply(listener, "badgeInfoList")).Send();
}

void getBannerInfo(PromotionCampaignType campaignType, PromotionBannerType bannerType,
                   const onPromotionBannerInfo& listener) {
    Call("getBannerInfo", Reply(listener, "bannerInfoList"))
        .With("campaignType", engine::ToLower(ToText(campaignType)))
        .With("bannerType", engine::ToLower(ToText(bannerType)))
        .Send();
}

void getBannerInfoString(const Text& campaignType, const Text& bannerType,
                         const onPromotionBannerInfo& listener) {
    Call("getBannerInfoString", Reply(listener, "bannerInfoList"))
        .With("campaignType", campaignType)
        .With("bannerType", bannerType)
        .Send();
}

void setAdditionalInfo(const Text& additionalInfo) {
    Call("setAdditionalInfo").With("setAdditionalInfo", additionalInfo).Send();
}

void updatePromotionData() {
    Call("updatePromotionData").Send();
}

void showUAShare(const Text& inviteMessage, const Text& inviteLink,
                 const onPromotionShare& listener) {
    Call("showUAShare", Reply(listener))
        .With("inviteMessage", inviteMessage)
        .With("inviteLink", inviteLink)
        .Send();
}

void getAppInvitationData(const onAppInvitationData& listener) {
    Call("getAppInvitationData", Reply(listener, "appInvitationData")).Send();
}

void getAppInvitationSenderInfo(const onAppInvitationSenderInfo& listener) {
    Call("getAppInvitationSenderInfo", Reply(listener, "senderInfo")).Send();
}

void setEngagementListener(const onEngagement& listener) {
    constexpr AnyCase<EngagementEventType> kType{"engagementEventType"};
    constexpr AnyCase<EngagementEventState> kState{"engagementEventState"};
    Call("setEngagementHandler", Reply(listener, kType, kState, "param")).Send();
}

ResultAPI setEngagementReady(bool isReady) {
    return ResultAPI(Call("setEngagementReady").With("isReady", isReady).Send()["resultAPI"]);
}

bool processURI(const Text& uri) {
    return Call("processURI").With("URI", uri).Get<bool>("processURI");
}

void executeEngine(const JsonValue& answer) {
    const bool closes = kViewEvent(answer) == PromotionEventType::CLOSE;
    const bool restores = closes && IsOneOf(MethodOf(answer), kViewsOnClose);
    Dispatch(QUIBOrlixPlugin::popPromotionHandler(answer), answer, kAnswered,
             restores ? Methods(kViewsOnClose) : Methods(kViews));
}

}  // namespace quillmere::quib::Promotion
