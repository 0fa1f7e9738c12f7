#pragma once

#include <map>
#include <string>
#include <vector>

#include "story/classic/stage/character_base.h"

namespace quillmere::engine {
class Attachment;
class SkeletonHolder;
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

    // ---- Skins. Of overlapping requests the newest is shown, and then all of them call back.

    virtual void SetSkins(const Names& skinNames);
    virtual void SetSkinsAndRepack(Callback callbackOrNull, const Names& skinNames);
    engine::Task<> SetSkinsAndRepackAsync(Names skinNames);
    /// Puts attachments of the default skin, by their names, into the skin that is shown.
    virtual void SetAttachments(const Names& attachmentNames);
    /// Call it whenever the skeleton or its data has changed.
    void mapAttachmentInfo();

protected:
    void OnDestroy() override;

    /// Set by the subclass.
    engine::Ref<engine::SkeletonHolder> mSkeleton;

private:
    Row mData;
    std::map<int, Dress> mCurrentPutDresses;
    std::map<int, Dress> mDefaultDresses;
};

}  // namespace quillmere::classic
