#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "story/classic/stage/character_base.h"

namespace quillmere::engine {
struct Attachment;
class Skeleton;
class SkeletonData;
class Skin;
class Texture;
}  // namespace quillmere::engine
namespace quillmere::records {
struct DressItemData;
}
namespace quillmere::tables {
struct SpineCharacterTable;
}

namespace quillmere::classic {

/// A skeleton figure that wears one dress on each slot. A dress names a skin of the skeleton,
/// "part_number", and the figure shows them merged into one. A subclass does the drawing.
class CharacterNextGen : public CharacterBase {
public:
    using Dress = std::shared_ptr<records::DressItemData>;
    using Dresses = std::vector<Dress>;
    using Names = std::vector<std::string>;
    using Row = std::shared_ptr<tables::SpineCharacterTable>;

    const Row& data() const { return mData; }
    /// Also sets the id.
    void SetData(Row data);
    /// Loads the character's skeleton. Its base dresses show once a later call composes.
    void Init(Row data, bool useDefaultDress);
    /// Loads a skeleton that is built into the game.
    void CuratuonInit(const std::string& spine_resource);
    /// Gives the repacked atlas back. The figure stays usable.
    virtual void Dispose();

    virtual std::shared_ptr<engine::SkeletonData> skeletonDataAsset() const = 0;
    virtual void SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonData> data) = 0;
    /// Whether the dresses are repacked into one atlas.
    virtual bool useRepackMode() const = 0;
    virtual void SetUseRepackMode(bool use) = 0;

    // ---- Dresses. With `doRepack` the result is composed and shown, and then the callback runs.

    const std::map<int, Dress>& defaultDresses() const { return mDefaultDresses; }
    void SetDefaultDresses(const Dresses& dresses);
    void PutDresses(bool doRepack, Callback onCompleteRepack, const Dresses& dresses);
    /// The slots that `dresses` leave out go back to their defaults.
    void SetDresses(bool doRepack, Callback onCompleteRepack, const Dresses& dresses);
    void RemoveAllDresses(bool doRepack, bool doReplaceByDefault, Callback onCompleteRepack = {});
    void RemoveDresses(bool doRepack, bool doReplaceByDefault, Callback onCompleteRepack,
                       const std::vector<int>& slotIndices);
    void RemoveDresses(bool doRepack, bool doReplaceByDefault, Callback onCompleteRepack,
                       const Names& slotNames);
    /// Back to what the player has saved: on `slot`, or with `dressSet` on every slot.
    void ResetDress(int charId, int slot, bool dressSet);

    // ---- Skins. They are shown by the time a call returns or calls back.

    virtual void SetSkins(const Names& skinNames);
    virtual void SetSkinsAndRepack(Callback callbackOrNull, const Names& skinNames);
    engine::Task<> SetSkinsAndRepackAsync(Names skinNames);
    /// Puts attachments of the default skin, by their names, into the skin that is shown.
    virtual void SetAttachments(const Names& attachmentNames);
    /// Call it whenever the skeleton or its data has changed.
    void mapAttachmentInfo();

protected:
    void OnDestroy() override;

    /// None without a skeleton component, or while that has no data.
    engine::Skeleton* GetSkeleton() const;

    /// A `SkeletonGraphic` or a `SkeletonAnimation`, set by the subclass.
    engine::Ref<engine::Component> mSkeleton;

private:
    /// The number of the skin that each part wears, in the order that they are merged.
    using SkinSet = engine::OrderedMap<std::string, int>;
    struct MappedAttachment {
        int slotIndex = 0;
        std::string keyName;
        std::shared_ptr<const engine::Attachment> attachment;
    };

    Dress DefaultDress(int slot) const;
    void ComposeDresses(Callback callbackOrNull);
    void SetCurrentSkins(const Names& skinNames);
    void Compose(bool repack);
    bool ShowsCurrentSkins(const engine::Skeleton& skeleton) const;
    std::shared_ptr<engine::Skin> MergeCurrentSkins(const engine::Skeleton& skeleton) const;
    std::shared_ptr<engine::Skin> Repack(std::shared_ptr<engine::Skin> skin);

    Row mData;
    std::map<std::string, MappedAttachment> mAttachmentMapper;
    SkinSet mCurrentSkins;
    SkinSet mRecentBuiltSkins;
    /// What `mRecentBuiltSkins` gave. New skeleton data drops it.
    std::weak_ptr<engine::Skin> mRecentBuiltSkin;
    std::shared_ptr<engine::Texture> mRepackedAtlas;
    std::map<int, Dress> mCurrentPutDresses;
    std::map<int, Dress> mDefaultDresses;
};

}  // namespace quillmere::classic
