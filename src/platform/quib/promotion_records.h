#pragma once

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

QM_ENUM(PromotionType, BANNERLEGACY = -1, BANNER = 0, NEWS = 1, NOTICE = 2);
QM_ENUM(PromotionCustomType, VIEW = 0, BOARD = 1, SPOT = 2, DIRECT = 3);
QM_ENUM(PromotionEventType, OPEN = 0, CLOSE = 1, START_PLAYBACK = 2, FINISH_PLAYBACK = 3, EXIT = 4,
        GOBACK = 5);
QM_ENUM(PromotionCampaignType, EVENT = 0, NOTICE = 1, ALL = 2, CROSS = 3);
QM_ENUM(PromotionBannerType, GREAT = 0, SMALL = 1, ROLLING = 2);
QM_ENUM(PromotionBadgeTarget, NEWS = 0, NOTICE = 1, CUSTOMVIEW = 2, CUSTOMBOARD = 3);
QM_ENUM(OfferwallState, ENABLED = 0, DISABLED = 1, UNKNOWN = 2);
QM_ENUM(EngagementEventType, EVENT_TYPE = 0, PROMOTION_VIEW = 1, OFFERWALL_VIEW = 2,
        USERACQUISTION = 3, COUPON = 4, AUTH_LOGIN_VIEW = 5, SOCIAL_INQUIRY_VIEW = 6, EVENT = 7,
        COMPANION = 11, SOCIAL_MYINQUIRY_VIEW = 12, SOCIAL_PROFILE_VIEW = 13, COMMUNITY_VIEW = 14,
        APPUPDATE_DOWNLOADED = 15);
QM_ENUM(EngagementEventState, BEGIN = 0, FINISH = 1, START = 2, END = 3);

struct PromotionViewInfo {
    Text url;
    Text postString;
    QUIB_RECORD(PromotionViewInfo, url, postString);
};

struct PromotionBadgeInfo {
    PromotionBadgeTarget target = PromotionBadgeTarget::CUSTOMBOARD;
    Text contentsKey;
    Text badgeType;
    QUIB_RECORD(PromotionBadgeInfo, target, contentsKey, badgeType);

    void Read(const JsonValue& json);
};

struct PromotionBannerInfo {
    int pid = 0;
    Text imageUrl;
    Text linkUrl;
    Text displayStartDate;
    Text displayEndDate;
    std::int64_t utcStartDate = 0;
    std::int64_t utcEndDate = 0;
    Text typeLink;
    Text typeBanner;
    Text typeCampaign;
    std::string interworkData;
    QUIB_RECORD(PromotionBannerInfo, pid, imageUrl, linkUrl, displayStartDate, displayEndDate,
                utcStartDate, utcEndDate, typeLink, typeBanner, typeCampaign, interworkData);

    void Read(const JsonValue& json);
};

struct AppInvitationCampaign {
    std::string title;
    std::string description;
    std::string imageUrl;
    int order = 0;
    std::optional<JsonValue> item;
    int count = 0;
    int limit = 0;
    std::string campaignId;
    QUIB_RECORD(AppInvitationCampaign, title, description, imageUrl, order, item, count, limit,
                campaignId);
};

struct AppInvitationCampaignStage : AppInvitationCampaign {
    int goalCount = 0;
    int goalTotal = 0;
    QUIB_RECORD(AppInvitationCampaignStage, title, description, imageUrl, order, item, count, limit,
                campaignId, goalCount, goalTotal);
};

struct AppInvitationData {
    /// The bytes of a picture file, which travel as hexadecimal text. Empty when that text is
    /// damaged.
    std::string qrcode;
    Text inviteCommonLink;
    Text inviteQuibmsgLink;
    Text inviteFacebookLink;
    Text inviteMessage;
    std::vector<AppInvitationCampaign> eachCampaignList;
    std::vector<AppInvitationCampaignStage> stageCampaignList;
    QUIB_RECORD(AppInvitationData, qrcode, inviteCommonLink, inviteQuibmsgLink, inviteFacebookLink,
                inviteMessage, eachCampaignList, stageCampaignList);

    void Read(const JsonValue& json);
    JsonValue toJson() const;
    std::string toString() const;
};

struct AppInvitationSenderInfo {
    Text vid;
    QUIB_RECORD(AppInvitationSenderInfo, vid);
};

}  // namespace quillmere::quib
