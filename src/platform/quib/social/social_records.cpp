/*
 * Gives the social records their text and JSON forms by way of the shared record helpers.
 */
#include "platform/quib/social/social_records.h"

namespace quillmere::quib {

std::string ProfileQuib::toString() const {
    return RecordText(*this);
}

JsonValue MessageContent::toJson() const {
    return WriteFields(*this);
}
std::string MessageContent::toString() const {
    // Prints the JSON form, so the text shows the same keys and values that a request would carry.
    return "MessageContent {" + toJson().Print() + " }\n";
}

JsonValue SocialBadge::toJson() const {
    return WriteFields(*this);
}
std::string SocialBadge::toString() const {
    return "SocialBadge {" + toJson().Print() + " }\n";
}

std::string ProfileFacebook::toString() const {
    // Builds the wrapper by hand around FieldsText, where ProfileQuib leaves it to RecordText.
    return "ProfileFacebook {" + FieldsText(*this) + " }\n";
}

JsonValue FacebookMessage::toJson() const {
    return WriteFields(*this);
}
std::string FacebookMessage::toString() const {
    return RecordText(*this);
}

}  // namespace quillmere::quib
