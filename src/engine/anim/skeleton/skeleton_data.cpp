/*
 * Turns the JSON text of a skeleton into a `SkeletonData`, and looks up its bones, slots, skins
 * and animations by name. `Load` parses the text and hands it to a `SkeletonReader`, which fills
 * the data in a fixed order: bones, slots, skins, then animations, since later parts name earlier
 * ones. Those names become indices into the data's vectors as they are read, through the same
 * `FindBone` and `FindSlot` that callers use. An unknown name or setting throws, which ends the
 * whole load.
 */
#include "engine/anim/skeleton/skeleton_data.h"

#include <fmt/format.h>

#include "engine/base/json.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/field.h"

namespace quillmere::engine {
namespace {

using Property = SkeletonData::Timeline::Property;

struct PropertyName {
    std::string_view group, name;
    Property property;
};

// A property is known by its group and name together, so "x" under "slots" is refused although
// bones have it.
constexpr PropertyName kProperties[] = {
    {"bones", "x", Property::X},
    {"bones", "y", Property::Y},
    {"bones", "rotation", Property::Rotation},
    {"bones", "scale", Property::Scale},
    {"bones", "scaleX", Property::ScaleX},
    {"bones", "scaleY", Property::ScaleY},
    {"slots", "attachment", Property::Attachment},
    {"slots", "color", Property::Color},
    {"slots", "alpha", Property::Alpha},
};

[[noreturn]] void ThrowMissing(std::string_view what, std::string_view name) {
    throw std::runtime_error(fmt::format("there is no {} \"{}\"", what, name));
}

// Turns the -1 of a failed search into an exception, so that no index read from the file can be
// negative.
int Required(int index, std::string_view what, std::string_view name) {
    if (index < 0) ThrowMissing(what, name);
    return index;
}

// Gives the first match, or -1. The search is linear and serves any element type with a `name`
// member.
template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

const Json::object_t& Members(const Json& object) {
    return object.get_ref<const Json::object_t&>();
}

// An absent key reads as an empty object. The static stands in for it because the result is a
// reference, which must outlive the call.
const Json::object_t& MembersOf(const Json& owner, const std::string& key) {
    static const Json::object_t kNone;
    return owner.contains(key) ? Members(owner.at(key)) : kNone;
}

// Makes a misspelt setting fail the load instead of quietly leaving its default in place.
void AllowMembers(const Json& object, std::initializer_list<std::string_view> names) {
    for (const auto& [name, value] : Members(object)) {
        if (std::ranges::find(names, name) == names.end()) ThrowMissing("setting", name);
    }
}

// The clamp comes before the narrowing because a double beyond the range of float has no defined
// conversion: 1e300 becomes 1e9.
float NumberOf(const Json& number) {
    return static_cast<float>(std::clamp(number.get<double>(), -1e9, 1e9));
}

float NumberOr(const Json& owner, const char* key, float fallback) {
    return owner.contains(key) ? NumberOf(owner.at(key)) : fallback;
}

/// [x, y], or one number for both.
Vec2 PairOr(const Json& owner, const char* key, float fallback) {
    // With a fallback of 1, a missing "scale" gives (1, 1), 2 gives (2, 2) and [2, 3] gives (2,
    // 3). An array with fewer than two numbers throws at `at`.
    if (!owner.contains(key) || !owner.at(key).is_array()) {
        return Vec2(NumberOr(owner, key, fallback));
    }
    return {NumberOf(owner.at(key).at(0)), NumberOf(owner.at(key).at(1))};
}

class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, AssetSource& source) : mData(data), mSource(source) {}

    void Read(const Json& root) {
        AllowMembers(root, {"scale", "mix", "bones", "slots", "skins", "animations"});
        mData.scale = NumberOr(root, "scale", mData.scale);
        mData.mix = NumberOr(root, "mix", mData.mix);
        for (const Json& bone : root.at("bones")) ReadBone(bone);
        for (const Json& slot : root.at("slots")) ReadSlot(slot);
        for (const auto& [name, skin] : MembersOf(root, "skins")) ReadSkin(name, skin);
        for (const auto& [name, motion] : MembersOf(root, "animations")) {
            // The entry is made in the map first and filled in place, so the motion is never
            // copied.
            ReadMotion(motion, mData.animations[name]);
        }
    }

private:
    int BoneNamed(const std::string& name) { return Required(mData.FindBone(name), "bone", name); }
    int SlotNamed(const std::string& name) { return Required(mData.FindSlot(name), "slot", name); }

    void ReadBone(const Json& json) {
        AllowMembers(json, {"name", "parent", "at"});
        const std::string name = json.at("name");
        if (mData.FindBone(name) >= 0) throw std::runtime_error("two bones are named " + name);
        // The parent is sought before this bone is added, so it must stand earlier in the file. A
        // parent's index is thus lower than its child's, which rules out cycles and a bone that is
        // its own parent.
        const int parent = json.contains("parent") ? BoneNamed(json.at("parent")) : -1;
        mData.bones.push_back({name, parent, PairOr(json, "at", 0)});
    }

    void ReadSlot(const Json& json) {
        AllowMembers(json, {"name", "bone", "attachment"});
        const std::string name = json.at("name");
        if (mData.FindSlot(name) >= 0) throw std::runtime_error("two slots are named " + name);
        // Without "attachment" the slot shows the entry that bears its own name; an explicit empty
        // string makes it show none at rest.
        mData.slots.push_back({name, BoneNamed(json.at("bone")), json.value("attachment", name)});
    }

    void ReadSkin(const std::string& name, const Json& json) {
        auto skin = std::make_shared<Skin>(name);
        for (const auto& [slotName, pictures] : Members(json)) {
            const int slot = SlotNamed(slotName);
            // A slot with one picture may give it directly, without an entry name. It is then
            // stored under the entry that the slot shows at rest: for a slot "hand" resting on
            // "open", the picture goes under "open". A slot that rests on nothing uses its own
            // name. As "image" marks this short form, it cannot serve as an entry name in the long
            // form below.
            if (pictures.is_string() || pictures.contains("image")) {
                const std::string& atRest = mData.slots[slot].attachment;
                skin->SetAttachment(slot, atRest.empty() ? slotName : atRest,
                                    ReadPicture(pictures));
                continue;
            }
            for (const auto& [key, picture] : Members(pictures)) {
                skin->SetAttachment(slot, key, ReadPicture(picture));
            }
        }
        mData.skins.push_back(std::move(skin));
    }

    std::shared_ptr<Attachment> ReadPicture(const Json& json) {
        auto picture = std::make_shared<Attachment>();
        const std::string image = json.is_string() ? json : json.at("image");
        picture->name = image;
        // An empty image name is allowed and makes an entry without a sprite; any other name must
        // lead to a sprite.
        if (!image.empty()) {
            picture->sprite = Assets::Find<Sprite>(image, &mSource);
            if (!picture->sprite) ThrowMissing("sprite", image);
        }
        // A bare string has no settings to read, so the place and color keep their defaults.
        if (json.is_string()) return picture;

        AllowMembers(json, {"image", "name", "at", "rotation", "scale", "color"});
        picture->name = json.value("name", image);
        picture->place = Affine::From(PairOr(json, "at", 0), NumberOr(json, "rotation", 0),
                                      PairOr(json, "scale", 1));
        ParseValue(json.value("color", "#FFFFFF"), picture->color);
        return picture;
    }

    // Collects the timelines of one animation. Its length is that of the longest timeline unless
    // "length" is given, which may also be shorter: timelines of 0.8 and 1.2 give 1.2, but with a
    // "length" of 1 the result is 1. A negative one becomes 0.
    void ReadMotion(const Json& json, SkeletonData::Motion& motion) {
        AllowMembers(json, {"length", "bones", "slots"});
        for (const std::string group : {"bones", "slots"}) {
            for (const auto& [name, properties] : MembersOf(json, group)) {
                const int target = group == "bones" ? BoneNamed(name) : SlotNamed(name);
                for (const auto& [property, keys] : Members(properties)) {
                    motion.timelines.push_back(ReadTimeline(group, property, target, keys));
                    motion.length = std::max(motion.length, motion.timelines.back().keys.Length());
                }
            }
        }
        motion.length = std::max(NumberOr(json, "length", motion.length), 0.f);
    }

    static SkeletonData::Timeline ReadTimeline(std::string_view group, std::string_view name,
                                               int target, const Json& json) {
        const auto* known = std::ranges::find_if(kProperties, [&](const PropertyName& candidate) {
            return candidate.group == group && candidate.name == name;
        });
        if (known == std::end(kProperties)) ThrowMissing("property", name);
        // A constant may be written as a plain number; it is turned back into text because `Keys`
        // is built from text.
        Keys keys(json.is_number() ? DumpJson(json) : json.get<std::string>(), Ease::InOutSine);
        if (known->property == Property::Color) {
            keys.ReadColors();
        } else if (known->property != Property::Attachment) {
            // Only `Scale` drives both axes and so asks for two numbers. Attachment keys skip both
            // conversions, as their values are entry names.
            keys.ReadNumbers(known->property == Property::Scale ? 2 : 1);
        }
        return {known->property, target, std::move(keys)};
    }

    SkeletonData& mData;
    AssetSource& mSource;
};

}  // namespace

// The reader fills an object that nobody else holds yet, so an exception leaves no half-read data
// behind.
std::shared_ptr<SkeletonData> SkeletonData::Load(AssetFile file) {
    auto data = std::make_shared<SkeletonData>();
    data->name = file.name;
    SkeletonReader(*data, file.source).Read(ParseJson(file.bytes));
    return data;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    return IndexOf(bones, boneName);
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    return IndexOf(slots, slotName);
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view skinName) const {
    const auto skin = std::ranges::find(skins, skinName, &Skin::Name);
    return skin == skins.end() ? nullptr : *skin;
}

// The pointer leads into the map and is good only while this data lives and keeps the entry.
const SkeletonData::Motion* SkeletonData::FindAnimation(std::string_view animationName) const {
    const auto motion = animations.find(animationName);
    return motion == animations.end() ? nullptr : &motion->second;
}

}  // namespace quillmere::engine
