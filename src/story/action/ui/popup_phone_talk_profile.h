/*
 * A card of two texts and two pictures, which one call fills together from a profile record and a
 * name.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

struct Data_PhoneProfile;

/// The profile card of a messenger contact.
class PopupPhoneTalkProfile final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupPhoneTalkProfile>& s);

    // Replaces all four contents but does not activate the card; that is left to the caller.
    void SetProfile(const Data_PhoneProfile& data_profile, const std::string& name);

private:
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Text> mDescText;
    engine::Ref<engine::Image> mPhoneProfile;
    engine::Ref<engine::Image> mPhoneProfileBg;
};

}  // namespace quillmere::action
