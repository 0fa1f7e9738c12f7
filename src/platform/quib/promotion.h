#pragma once

#include "platform/quib/promotion_records.h"
#include "platform/quib/result_api.h"

/// The publisher's promotion views, the share sheet, and deep-link ("engagement") events.
namespace quillmere::quib::Promotion {

/// Runs once for each event of the view.
using onPromotionView = Callback<PromotionEventType>;
using onPromotionViewInfo = Callback<std::vector<PromotionViewInfo>>;
using onPromotionBadgeInfo = Callback<std::vector<PromotionBadgeInfo>>;
using onPromotionBannerInfo = Callback<std::vector<PromotionBannerInfo>>;
using onAppInvitationData = Callback<AppInvitationData>;
using onEngagement = Callback<EngagementEventType, EngagementEventState, std::optional<JsonValue>>;
using onPromotionShare = Callback<>;
using onAppInvitationSenderInfo = Callback<AppInvitationSenderInfo>;

// Views

void showPromotion(PromotionType promotionType, bool isForced, const onPromotionView& listener);
void showCustomContents(PromotionCustomType customType, const Text& contentsKey,
                        const onPromotionView& listener);
void showCustomContentsOnGameWindow(PromotionCustomType customType, const Text& contentsKey,
                                    const onPromotionView& listener);
void showNews(const Text& menu, const std::vector<int>& giftPidList,
              const onPromotionView& listener);
OfferwallState getOfferwallState();
void showOfferwall(const onPromotionView& listener);
void showReview(const onPromotionView& listener);
void showNativeReview();
void showExit(const onPromotionView& listener);

// Promotion data

void getViewInfo(PromotionCustomType customType, const Text& contentsKey,
                 const onPromotionViewInfo& listener);
void getBadgeInfo(const onPromotionBadgeInfo& listener);
void getBannerInfo(PromotionCampaignType campaignType, PromotionBannerType bannerType,
                   const onPromotionBannerInfo& listener);
void getBannerInfoString(const Text& campaignType, const Text& bannerType,
                         const onPromotionBannerInfo& listener);
void setAdditionalInfo(const Text& additionalInfo);
void updatePromotionData();

// Invitations

void showUAShare(const Text& inviteMessage, const Text& inviteLink,
                 const onPromotionShare& listener);
void getAppInvitationData(const onAppInvitationData& listener);
void getAppInvitationSenderInfo(const onAppInvitationSenderInfo& listener);

// Engagement

/// The listener stays, and hears every event.
void setEngagementListener(const onEngagement& listener);
ResultAPI setEngagementReady(bool isReady);
bool processURI(const Text& uri);

void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::Promotion
