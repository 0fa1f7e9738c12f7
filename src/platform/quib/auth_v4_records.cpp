#include "platform/quib/auth_v4_records.h"

#include <fmt/format.h>

namespace quillmere::quib::AuthV4 {
namespace {

template <class Providers>
std::string ProvidersText(const Providers& providers) {
    std::vector<ProviderInfo> list;
    for (const auto& [key, provider] : providers) list.push_back(provider);
    return ToText(list);
}

}  // namespace

void PlayerInfo::Read(const JsonValue& json) {
    ReadFields(json, *this);
    for (const auto& provider : FromJson<std::vector<ProviderInfo>>(json["providerInfoData"])) {
        providerInfoData[provider.providerType] = provider;
    }
    for (const auto& provider :
         FromJson<std::vector<ProviderInfo>>(json["customProviderInfoData"])) {
        customProviderInfoData[provider.providerName] = provider;
    }
}

std::string PlayerInfo::toString() const {
    PlayerInfo masked = *this;
    masked.accessToken = masked.playerToken = "***";
    return fmt::format("PlayerInfo {{ {}, providerInfoData = {}, customProviderInfoData = {} }}\n",
                       FieldsText(masked), ProvidersText(providerInfoData),
                       ProvidersText(customProviderInfoData));
}

void Helper::ConflictSingleViewInfo::setValue(const std::string& key, std::string value) {
    playerData[key] = std::move(value);
}

void Helper::ConflictSingleViewInfo::setValue(const std::string& key, int value) {
    setValue(key, fmt::to_string(value));
}

void Helper::ConflictSingleViewInfo::setValue(const std::string& key, double value) {
    setValue(key, fmt::to_string(value));
}

}  // namespace quillmere::quib::AuthV4
