/*
 * Poses a skeleton from the animations on its tracks and builds textured meshes from it. Update
 * starts from the rest pose, lets each track write over it, and places the bones if the result
 * differs from the last pose. A new pose or skin marks the batches stale, and Batches rebuilds
 * them when next asked. Poses name attachments by pointers to strings inside the shared data, so
 * that data must stay unchanged while the skeleton lives.
 */
#include "engine/anim/skeleton/skeleton.h"

#include "engine/gfx/sprite.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : mData(std::move(data)), mDefaultSkin(mData->DefaultSkin()), mBones(mData->bones.size()) {
    mRestPose.bones.resize(mData->bones.size());
    for (const auto& slot : mData->slots) mRestPose.slots.push_back({&slot.attachment});
    mPose = mRestPose;
    PlaceBones();
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    mSkin = std::move(skin);
    Changed();
}

std::shared_ptr<Skin> Skeleton::MergeSkins(std::span<const std::string> names,
                                           std::string name) const {
    auto merged = std::make_shared<Skin>(std::move(name));
    if (mDefaultSkin) merged->AddSkin(*mDefaultSkin);
    // Names without a skin are passed over.
    for (const std::string& part : names) {
        if (const auto skin = mData->FindSkin(part)) merged->AddSkin(*skin);
    }
    return merged;
}

bool Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonData::Motion* motion = mData->FindAnimation(name);
    if (!motion) return false;
    // Just the running animation is kept to mix from. If it was itself still mixing in, the one
    // before it is dropped.
    const Playing before = mTracks[track].current;
    // With nothing playing before, the mix is 0 and the new animation applies in full at once.
    mTracks[track] = {{motion, 0, loop}, before, before.motion ? mData->mix : 0};
    Update(0);
    return true;
}

void Skeleton::SetEmptyAnimation(int track, float mixSeconds) {
    // Without a motion the track writes nothing, so over the mix its bones and colors return to
    // what the earlier tracks, or the rest pose, give.
    mTracks[track] = {{}, mTracks[track].current, mixSeconds};
    Update(0);
}

void Skeleton::Update(float seconds) {
    // Notices that the current skin's content was changed since the last update, which SetSkin
    // does not see.
    if (mSkin && std::exchange(mSkinRevision, mSkin->Revision()) != mSkin->Revision()) Changed();
    // Starting from rest each time means that a property no timeline writes returns to its rest
    // value and does not keep an old one.
    Pose pose = mRestPose;
    for (auto& [index, track] : mTracks) {
        track.current.time += seconds;
        track.previous.time += seconds;
        Apply(track, pose);
    }
    // An unchanged pose costs no new meshes and does not mark the world as changed.
    if (pose == mPose) return;
    mPose = std::move(pose);
    PlaceBones();
}

void Skeleton::Apply(const Track& track, Pose& pose) {
    // A mix of 0 ends here even at time 0, so the division below is never by zero.
    if (track.current.time >= track.mixSeconds) return Apply(track.current, pose);

    // Both animations start from what the earlier tracks left, so a property that only one of them
    // writes blends to or from that.
    Pose before = pose;
    Apply(track.previous, before);
    Apply(track.current, pose);
    // With a mix of 0.2 seconds, 0.05 seconds in gives a part of 0.25: three quarters of the old
    // pose and one of the new.
    const float part = static_cast<float>(track.current.time) / track.mixSeconds;
    for (std::size_t i = 0; i < pose.bones.size(); ++i) {
        const BonePose& from = before.bones[i];
        BonePose& to = pose.bones[i];
        to = {Lerp(from.offset, to.offset, part), Lerp(from.scale, to.scale, part),
              Lerp(from.rotation, to.rotation, part)};
    }
    for (std::size_t i = 0; i < pose.slots.size(); ++i) {
        // Attachments cannot be blended, so the new animation's show from the start of the mix.
        pose.slots[i].color = Lerp(before.slots[i].color, pose.slots[i].color, part);
    }
}

void Skeleton::Apply(const Playing& playing, Pose& pose) {
    if (!playing.motion) return;
    const double length = playing.motion->length;
    const auto time =
        static_cast<float>(playing.loop && length > 0 ? std::fmod(playing.time, length)
                                                      : std::min(playing.time, length));
    for (const auto& [property, target, keys] : playing.motion->timelines) {
        // Single numbers are in x, whichever property they are for. Values replace what is in the
        // pose and are not added to it.
        const Vec4 value = keys.ValueAt(time);
        using Property = SkeletonData::Timeline::Property;
        switch (property) {
            case Property::X: pose.bones[target].offset.x = value.x; break;
            case Property::Y: pose.bones[target].offset.y = value.x; break;
            case Property::Rotation: pose.bones[target].rotation = value.x; break;
            case Property::Scale: pose.bones[target].scale = Vec2(value); break;
            case Property::ScaleX: pose.bones[target].scale.x = value.x; break;
            case Property::ScaleY: pose.bones[target].scale.y = value.x; break;
            case Property::Color: pose.slots[target].color = ToColor(value); break;
            case Property::Alpha: pose.slots[target].color.a = value.x; break;
            case Property::Attachment:
                pose.slots[target].attachment = &keys.keys[keys.IndexAt(time)].text;
                break;
        }
    }
}

// The data holds rest positions in the skeleton's space, so the parent's is taken off: a bone at
// (10, 5) under one at (10, 0), with an offset of (0, 1), gives (0, 6).
Vec2 Skeleton::LocalPosition(std::size_t bone) const {
    const auto& [name, parent, at] = mData->bones[bone];
    return at - (parent < 0 ? Vec2(0) : mData->bones[parent].at) + mPose.bones[bone].offset;
}

void Skeleton::PlaceBones() {
    for (std::size_t i = 0; i < mBones.size(); ++i) {
        const int parent = mData->bones[i].parent;
        const BonePose& pose = mPose.bones[i];
        const Affine local = Affine::From(LocalPosition(i), pose.rotation, pose.scale);
        // Relies on parents standing before their children in the data, so that the parent's
        // transform is already the new one.
        mBones[i] = parent < 0 ? local : mBones[parent] * local;
    }
    Changed();
}

void Skeleton::Changed() {
    mBatchesStale = true;
    World::MarkChanged();
}

// In the skeleton's space, as of the last update; LocalBonePosition is relative to the parent bone
// instead.
std::optional<Vec2> Skeleton::BonePosition(std::string_view name) const {
    const int bone = mData->FindBone(name);
    return bone < 0 ? std::nullopt : std::optional(mBones[bone].origin);
}

std::optional<Vec2> Skeleton::LocalBonePosition(std::string_view name) const {
    const int bone = mData->FindBone(name);
    return bone < 0 ? std::nullopt : std::optional(LocalPosition(bone));
}

std::shared_ptr<const Attachment> Skeleton::ShownAttachment(int slotIndex) const {
    const std::string& key = *mPose.slots.at(slotIndex).attachment;
    auto attachment = mSkin ? mSkin->GetAttachment(slotIndex, key) : nullptr;
    // The default skin fills in only what the own skin lacks. An attachment without a sprite in
    // the own skin hides the slot and does not fall back.
    if (!attachment && mDefaultSkin) attachment = mDefaultSkin->GetAttachment(slotIndex, key);
    return attachment && attachment->sprite ? attachment : nullptr;
}

Rect Skeleton::Bounds() {
    // Picks up changes to the skin's content before measuring.
    Update(0);
    Vec2 min(INFINITY);
    Vec2 max(-INFINITY);
    for (const Batch& batch : Batches()) {
        for (const Vertex& vertex : batch.mesh.vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
    }
    // With no batches the corners are still infinite, hence the empty rectangle.
    return mBatches.empty() ? Rect() : Rect::FromCorners(min, max);
}

// The result is refilled in place by a later call after a change, so references into it do not
// last.
const std::vector<Skeleton::Batch>& Skeleton::Batches() {
    if (!std::exchange(mBatchesStale, false)) return mBatches;
    mBatches.clear();
    for (int slot = 0; slot < std::ssize(mData->slots); ++slot) {
        const auto attachment = ShownAttachment(slot);
        if (!attachment) continue;
        const Sprite& sprite = *attachment->sprite;
        // Only neighbouring slots share a batch, which keeps the drawing order: textures A, A, B,
        // A make three batches.
        if (mBatches.empty() || mBatches.back().texture != sprite.GetTexture()) {
            mBatches.push_back({sprite.GetTexture()});
        }
        Mesh& mesh = mBatches.back().mesh;
        // Puts the sprite's pivot at the origin, which the attachment's placement then moves.
        const Vec2 corner = -sprite.Pivot() * sprite.Size();
        mesh.AddQuad(Rect::FromCorners(corner, corner + sprite.Size()), sprite.Uv(),
                     Color32::From(attachment->color * mPose.slots[slot].color));

        const int bone = mData->slots[slot].bone;
        for (Vertex& vertex : std::span(mesh.vertices).last(4)) {
            const Vec2 atRest = attachment->place.Point(vertex.position);
            // Taking off the bone's rest position makes the point relative to the bone. For a bone
            // resting at (10, 0), a point at (12, 0) becomes (2, 0); turned by 90 degrees in
            // place, the bone carries it to (10, 2).
            vertex.position = mBones[bone].Point(atRest - mData->bones[bone].at);
        }
    }
    return mBatches;
}

}  // namespace quillmere::engine
