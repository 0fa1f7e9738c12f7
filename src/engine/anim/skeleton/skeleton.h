#pragma once

#include <optional>
#include <span>

#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/gfx/mesh.h"

namespace quillmere::engine {

/// One figure of a `SkeletonData`: its skin, its animation tracks and the pose that they give.
/// Positions are in the figure's own units.
class Skeleton {
public:
    /// Pictures that follow each other and share a texture.
    struct Batch {
        std::shared_ptr<Texture> texture;
        Mesh mesh;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *mData; }

    /// What the skin lacks comes from the default skin. It shows at once, in the present pose.
    const std::shared_ptr<Skin>& GetSkin() const { return mSkin; }
    void SetSkin(std::shared_ptr<Skin> skin);
    /// A new skin of the default one and those named; an unknown name is passed over.
    std::shared_ptr<Skin> MergeSkins(std::span<const std::string> names, std::string name) const;

    /// False, and no change, when the data has no such animation. Higher tracks override lower.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void SetEmptyAnimation(int track, float mixSeconds);
    void Update(float seconds);

    /// None when there is no such bone.
    std::optional<Vec2> BonePosition(std::string_view name) const;
    /// Relative to the bone's parent.
    std::optional<Vec2> LocalBonePosition(std::string_view name) const;
    /// None when the slot shows nothing.
    std::shared_ptr<const Attachment> ShownAttachment(int slotIndex) const;
    Rect Bounds();

    /// Back to front.
    const std::vector<Batch>& Batches();

private:
    struct Playing {
        const SkeletonData::Motion* motion = nullptr;
        double time = 0;
        bool loop = false;
    };
    struct Track {
        Playing current;
        Playing previous;
        float mixSeconds = 0;
    };
    struct BonePose {
        Vec2 offset{0};
        Vec2 scale{1};
        float rotation = 0;
        bool operator==(const BonePose&) const = default;
    };
    struct SlotPose {
        /// Points into the data.
        const std::string* attachment;
        Color color;
        bool operator==(const SlotPose&) const = default;
    };
    struct Pose {
        std::vector<BonePose> bones;
        std::vector<SlotPose> slots;
        bool operator==(const Pose&) const = default;
    };

    static void Apply(const Playing& playing, Pose& pose);
    static void Apply(const Track& track, Pose& pose);
    Vec2 LocalPosition(std::size_t bone) const;
    void PlaceBones();
    void Changed();

    std::shared_ptr<const SkeletonData> mData;
    std::shared_ptr<const Skin> mDefaultSkin;
    std::shared_ptr<Skin> mSkin;
    unsigned mSkinRevision = 0;
    std::map<int, Track> mTracks;
    Pose mRestPose;
    Pose mPose;
    /// From each bone to the figure.
    std::vector<Affine> mBones;
    std::vector<Batch> mBatches;
    bool mBatchesStale = true;
};

}  // namespace quillmere::engine
