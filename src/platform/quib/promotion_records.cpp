#include "platform/quib/promotion_records.h"

#include "engine/base/encoding.h"
#include "engine/base/strings.h"

namespace quillmere::quib {

void PromotionBadgeInfo::Read(const JsonValue& json) {
    ReadFields(json, *this);
    target = MemberNamed<PromotionBadgeTarget>(FromJson<std::string>(json["target"]))
                 .value_or(PromotionBadgeTarget::CUSTOMBOARD);
}

void PromotionBannerInfo::Read(const JsonValue& json) {
    ReadFields(json, *this);
    if (engine::ToLower(interworkData) == "null") interworkData.clear();
}

void AppInvitationData::Read(const JsonValue& json) {
    ReadFields(json, *this);
    qrcode = engine::FromHex(qrcode).value_or("");
}

JsonValue AppInvitationData::toJson() const {
    JsonValue json = WriteFields(*this);
    Put(json, "qrcode", engine::ToHex(qrcode));
    return json;
}

std::string AppInvitationData::toString() const {
    AppInvitationData printable = *this;
    printable.qrcode = engine::ToHex(qrcode);
    return RecordText(printable);
}

}  // namespace quillmere::quib
