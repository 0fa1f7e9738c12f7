#pragma once

#include "engine/base/ordered_map.h"
#include "platform/quib/bridge/record.h"
#include "platform/quib/provider_type.h"

namespace quillmere::quib::AuthV4 {

QM_ENUM(AuthV4MaintenanceActionType, OPEN_URL = 1, EXIT = 2, DONE = 3);

struct ProfileInfo {
    std::int64_t playerId = 0;
    std::string playerName;
    std::string playerImageUrl;
    QUIB_RECORD(ProfileInfo, playerId, playerName, playerImageUrl);
};

struct ProviderInfo {
    ProviderType providerType = ProviderType::GUEST;
    std::string providerName;
    std::string providerUserId;
    std::string providerEmail;
    QUIB_RECORD(ProviderInfo, providerType, providerName, providerUserId, providerEmail);
};

/// A player with their credentials and linked providers.
struct PlayerInfo : ProfileInfo {
    std::string accessToken;
    std::string playerToken;
    std::string did;
    engine::OrderedMap<ProviderType, ProviderInfo> providerInfoData;
    engine::OrderedMap<std::string, ProviderInfo> customProviderInfoData;
    QUIB_RECORD(PlayerInfo, playerId, playerName, playerImageUrl, accessToken, playerToken, did);

    /// Of two entries for one provider the later wins.
    void Read(const JsonValue& json);
    /// Both tokens are masked.
    std::string toString() const;
};

struct AuthV4MaintenanceExtraButton {
    AuthV4MaintenanceActionType action{};
    std::string url;
    std::string button;
    QUIB_RECORD(AuthV4MaintenanceExtraButton, action, url, button);
};

/// A maintenance or suspension notice.
struct AuthV4MaintenanceInfo {
    std::string title;
    std::string message;
    std::string button;
    AuthV4MaintenanceActionType action{};
    std::string url;
    int remainingTime = 0;
    std::string startDate;
    std::string endDate;
    std::string customerButton;
    std::string customerLink;
    std::vector<AuthV4MaintenanceExtraButton> exButtons;
    QUIB_RECORD(AuthV4MaintenanceInfo, title, message, button, action, url, remainingTime,
                startDate, endDate, customerButton, customerLink, exButtons);
};

struct ParentalConsentInfo {
    std::string dateOfBirth;
    std::string guardianEmail;
    QUIB_RECORD(ParentalConsentInfo, dateOfBirth, guardianEmail);
};

namespace Helper {

/// What the account-conflict view tells about the other player.
struct ConflictSingleViewInfo {
    explicit ConflictSingleViewInfo(std::int64_t playerId) : playerId(playerId) {}

    void setValue(const std::string& key, std::string value);
    void setValue(const std::string& key, int value);
    void setValue(const std::string& key, double value);

    std::int64_t playerId;
    engine::OrderedMap<std::string, std::string> playerData;
    QUIB_RECORD_AS(ConflictSingleViewInfo, "player_id, game_data", playerId, playerData);
};

}  // namespace Helper
}  // namespace quillmere::quib::AuthV4
