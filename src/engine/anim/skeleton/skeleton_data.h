#pragma once

#include "engine/anim/keys.h"
#include "engine/anim/skeleton/skin.h"

namespace quillmere::engine {

struct AssetFile;

/// What a `.skeleton` file holds; all figures of that file share it.
class SkeletonData {
public:
    struct Bone {
        std::string name;
        /// An earlier bone, or -1.
        int parent = -1;
        /// In the figure's space, at rest.
        Vec2 at{0};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        /// The entry that it shows at rest; empty for none.
        std::string attachment;
    };
    struct Timeline {
        enum class Property { X, Y, Rotation, Scale, ScaleX, ScaleY, Attachment, Color, Alpha };
        Property property;
        /// A bone or a slot, as the property has it.
        int target;
        Keys keys;
    };
    struct Motion {
        float length = 0;
        std::vector<Timeline> timelines;
    };

    static constexpr std::string_view kExtensions[] = {".skeleton"};
    static std::shared_ptr<SkeletonData> Load(AssetFile file);

    /// -1 when there is none of that name.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    /// None when there is none of that name.
    std::shared_ptr<const Skin> FindSkin(std::string_view skinName) const;
    std::shared_ptr<const Skin> DefaultSkin() const { return FindSkin("default"); }
    const Motion* FindAnimation(std::string_view animationName) const;

    std::string name;
    /// World units in one of the figure's.
    float scale = 0.01f;
    /// Seconds over which a track changes from one animation to the next.
    float mix = 0.2f;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<std::shared_ptr<const Skin>> skins;
    std::map<std::string, Motion, std::less<>> animations;
};

}  // namespace quillmere::engine
