/*
 * Dresses a skeleton character from separate skins. Dresses are kept by slot in
 * mCurrentPutDresses; ComposeDresses turns them into skin names, SetCurrentSkins splits these into
 * part and number, and Compose merges them into one skin for the skeleton, repacked into an atlas
 * if wanted. The methods that put on and remove dresses can record a change without composing, so
 * several can be gathered before one rebuild. Init supplies the id, the skeleton data and the
 * default dresses that later removals and resets fall back on.
 */
#include "story/classic/stage/character_next_gen.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/gfx/material.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::classic {

using engine::Format;
using session::CacheDataManager;

namespace {

/// Characters with a higher number are shared between titles.
constexpr int kLastOwnCharacter = 100;

// Number 100 is still a title's own: in title 12, character 7 is title_12_ch_7_SkeletonData, while
// 101 is c101_SkeletonData whatever the title.
std::string SkeletonName(int idx) {
    if (idx > kLastOwnCharacter) return Format("c{0}_SkeletonData", idx);
    return Format("title_{0}_ch_{1}_SkeletonData", CacheDataManager::Instance().seqTitle, idx);
}

// Entries that are not numbers are skipped, so "12,x,15" looks up items 12 and 15. A null item in
// the result is dropped by PutOnSlots.
CharacterNextGen::Dresses BaseDresses(const tables::SpineCharacterTable& row) {
    CharacterNextGen::Dresses dresses;
    for (const std::string& entry : engine::Split(row.baseSkinInfo, ',')) {
        if (const auto tid = engine::TryParseLong(entry)) {
            dresses.push_back(CacheDataManager::Instance().Closet().GetDressItemData(*tid));
        }
    }
    return dresses;
}

void PutOnSlots(std::map<int, CharacterNextGen::Dress>& slots,
                const CharacterNextGen::Dresses& dresses) {
    // A later dress for the same slot replaces the earlier one. Nulls stay out, because
    // ComposeDresses dereferences what the map holds.
    for (const auto& dress : dresses) {
        if (dress) slots[dress->slot_index] = dress;
    }
}

}  // namespace

void CharacterNextGen::SetData(Row data) {
    mData = std::move(data);
    if (mData) mId = mData->idx;
}

void CharacterNextGen::Init(Row data, bool useDefaultDress) {
    if (!data) return;
    // The id has to be set before the skeleton is asked for, as the asset's name is built from it.
    SetData(std::move(data));
    SetSkeletonDataAsset(session::AssetManager::Instance().getSkeleton(SkeletonName(mId)));
    if (!useDefaultDress) return;

    const Dresses dresses = BaseDresses(*mData);
    SetDefaultDresses(dresses);
    // A figure taken again for another character keeps nothing the last one wore.
    mCurrentPutDresses.clear();
    // This records the dresses without composing them; the skeleton wears them after a later
    // ComposeDresses.
    PutDresses(false, {}, dresses);
}

void CharacterNextGen::CuratuonInit(const std::string& spine_resource) {
    SetSkeletonDataAsset(engine::Assets::Current().BuiltIn().Load<engine::SkeletonData>(
        Format("New/Curation/Character/{0}_SkeletonData", spine_resource)));
}

void CharacterNextGen::Dispose() {
    engine::Skeleton* skeleton = GetSkeleton();
    // The repacked skin holds the atlas too, so the figure goes back to its own pictures.
    if (skeleton && mRepackedAtlas) skeleton->SetSkin(MergeCurrentSkins(*skeleton));
    mRepackedAtlas = nullptr;
    // With this reset the next Compose builds a new skin, even for the same parts.
    mRecentBuiltSkin.reset();
}

void CharacterNextGen::OnDestroy() {
    Dispose();
}

engine::Skeleton* CharacterNextGen::GetSkeleton() const {
    // A figure that has never been shown has had no hook in which to set its skeleton.
    auto* holder =
        mSkeleton
            ? dynamic_cast<engine::SkeletonHolder*>(mSkeleton.Get())
            : GetComponentInChildren<engine::SkeletonGraphic>(engine::Inactive::Include).Get();
    return holder ? holder->GetSkeleton() : nullptr;
}

CharacterNextGen::Dress CharacterNextGen::DefaultDress(int slot) const {
    return records::FindIn(mDefaultDresses, slot);
}

void CharacterNextGen::SetDefaultDresses(const Dresses& dresses) {
    mDefaultDresses.clear();
    PutOnSlots(mDefaultDresses, dresses);
}

// Adds to what is worn, replacing slot by slot. Without doRepack nothing is composed and the
// callback is not called.
void CharacterNextGen::PutDresses(bool doRepack, Callback onCompleteRepack,
                                  const Dresses& dresses) {
    PutOnSlots(mCurrentPutDresses, dresses);
    if (doRepack) ComposeDresses(std::move(onCompleteRepack));
}

// Worn slots first fall back to their defaults, so a slot that the new dresses leave out shows its
// default, or nothing if it has none.
void CharacterNextGen::SetDresses(bool doRepack, Callback onCompleteRepack,
                                  const Dresses& dresses) {
    RemoveAllDresses(false, true);
    PutDresses(doRepack, std::move(onCompleteRepack), dresses);
}

void CharacterNextGen::RemoveAllDresses(bool doRepack, bool doReplaceByDefault,
                                        Callback onCompleteRepack) {
    // The slots are copied out first because RemoveDresses changes the map while it works.
    std::vector<int> slots;
    for (const auto& [slot, dress] : mCurrentPutDresses) slots.push_back(slot);
    RemoveDresses(doRepack, doReplaceByDefault, std::move(onCompleteRepack), slots);
}

void CharacterNextGen::RemoveDresses(bool doRepack, bool doReplaceByDefault,
                                     Callback onCompleteRepack,
                                     const std::vector<int>& slotIndices) {
    for (const int slot : slotIndices) {
        if (mCurrentPutDresses.erase(slot) == 0) {
            Debug::Log(
                Format("{0} : 빈 슬롯입니다. - (slotIndex - {1}, slotName - {2}",
                       engine::TypeName(typeid(*this)), slot,
                       CacheDataManager::Instance().Closet().SlotIndexToSlotName(slot, mId)));
        } else if (const Dress fallback = DefaultDress(slot); fallback && doReplaceByDefault) {
            mCurrentPutDresses[slot] = fallback;
        }
    }
    if (doRepack) ComposeDresses(std::move(onCompleteRepack));
}

void CharacterNextGen::RemoveDresses(bool doRepack, bool doReplaceByDefault,
                                     Callback onCompleteRepack, const Names& slotNames) {
    std::vector<int> slots;
    for (const std::string& name : slotNames) {
        slots.push_back(CacheDataManager::Instance().Closet().SlotNameToSlotIndex(name, mId));
    }
    RemoveDresses(doRepack, doReplaceByDefault, std::move(onCompleteRepack), slots);
}

// Puts back the saved dress of one slot, or of the whole set with dressSet, and then composes. A
// slot without a saved dress takes its default. With no saved record a whole reset means the
// defaults; with one, slots 1 to slotCount are filled afresh. A single slot is reset only if the
// map has an entry for it.
void CharacterNextGen::ResetDress(int charId, int slot, bool dressSet) {
    const CacheDataManager& cache = CacheDataManager::Instance();
    const auto saved = cache.userData()->GetUserTitleCharacterData(charId);
    const auto restore = [&](int index) {
        Dress dress = saved ? cache.Closet().GetDressItemData(saved->GetSlotValue(index)) : nullptr;
        if (!dress) dress = DefaultDress(index);
        if (dress) mCurrentPutDresses[index] = dress;
        return dress != nullptr;
    };

    if (dressSet && !saved) {
        mCurrentPutDresses = mDefaultDresses;
    } else if (dressSet) {
        mCurrentPutDresses.clear();
        for (int index = 1; index <= saved->slotCount(); ++index) restore(index);
    } else if (mCurrentPutDresses.contains(slot) && !restore(slot)) {
        // The slot is held by a blank item instead of a null, because ComposeDresses reads the
        // skin of every entry.
        mCurrentPutDresses[slot] = std::make_shared<records::DressItemData>();
    }
    ComposeDresses({});
}

// The repacking path takes the callback along and runs it itself; plain SetSkins has no callback,
// so it is run here afterwards.
void CharacterNextGen::ComposeDresses(Callback callbackOrNull) {
    Names names;
    for (const auto& [slot, dress] : mCurrentPutDresses) names.push_back(dress->skin);
    if (useRepackMode()) return SetSkinsAndRepack(std::move(callbackOrNull), names);

    SetSkins(names);
    if (callbackOrNull) callbackOrNull();
}

void CharacterNextGen::SetSkins(const Names& skinNames) {
    SetCurrentSkins(skinNames);
    Compose(false);
}

void CharacterNextGen::SetSkinsAndRepack(Callback callbackOrNull, const Names& skinNames) {
    SetCurrentSkins(skinNames);
    Compose(true);
    if (callbackOrNull) callbackOrNull();
}

engine::Task<> CharacterNextGen::SetSkinsAndRepackAsync(Names skinNames) {
    const engine::Future<bool> shown;
    SetSkinsAndRepack([shown] { shown.Set(true); }, skinNames);
    co_await shown;
}

// Replaces the whole selection. The name hair_front_12 becomes part hair_front with number 12, and
// a name without such an ending is ignored. One number is kept per part, the last one given.
void CharacterNextGen::SetCurrentSkins(const Names& skinNames) {
    static const engine::Regex kSkinName("(^.+?[^_])_([0-9]+)$");
    mCurrentSkins.clear();
    for (const std::string& name : skinNames) {
        const auto match = kSkinName.Match(name);
        if (!match) continue;
        if (const auto number = engine::TryParseInt(match->Group(2))) {
            mCurrentSkins[match->Group(1)] = *number;
        } else {
            // Reached when the digits do not fit an int.
            Debug::LogError(Format("{0} : 잘못된 인덱스 정보 (skinName - {1}, slotName - {2})",
                                   engine::TypeName(typeid(*this)), name, match->Group(1)));
        }
    }
}

void CharacterNextGen::Compose(bool repack) {
    engine::Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return;

    if (!ShowsCurrentSkins(*skeleton)) {
        auto skin = MergeCurrentSkins(*skeleton);
        // Cleared before Repack, which may store a new atlas here.
        mRepackedAtlas = nullptr;
        if (repack) skin = Repack(std::move(skin));
        mRecentBuiltSkins = mCurrentSkins;
        mRecentBuiltSkin = skin;
        skeleton->SetSkin(std::move(skin));
        // A step of zero brings the skeleton up to date without moving its animation on.
        skeleton->Update(0);
    }
    // A material of another bundle finds its shader among those of the game.
    UGUIUtil::RefreshShader(GetObject(), true);
}

// The skin built last must still exist, still be the one worn and be made of the same parts.
// Another skin set on the skeleton since then therefore forces a rebuild.
bool CharacterNextGen::ShowsCurrentSkins(const engine::Skeleton& skeleton) const {
    const auto built = mRecentBuiltSkin.lock();
    return built && built == skeleton.GetSkin() &&
           std::ranges::is_permutation(mCurrentSkins, mRecentBuiltSkins);
}

std::shared_ptr<engine::Skin> CharacterNextGen::MergeCurrentSkins(
    const engine::Skeleton& skeleton) const {
    Names names;
    for (const auto& [part, number] : mCurrentSkins)
        names.push_back(Format("{0}_{1}", part, number));
    return skeleton.MergeSkins(names, "Temporary Skin");
}

std::shared_ptr<engine::Skin> CharacterNextGen::Repack(std::shared_ptr<engine::Skin> skin) {
    // A figure without a material gets the one named after its data, so c101_SkeletonData leads to
    // c101_Material. On this pass the skin goes back unpacked and no atlas is stored.
    if (!material()) {
        const std::string name =
            engine::Replace(skeletonDataAsset()->name, "SkeletonData", "Material");
        SetMaterial(session::AssetManager::Instance().getObject<engine::Material>(name));
        return skin;
    }
    engine::RepackedSkin repacked = engine::RepackSkin(*skin, "Repacked skin");
    mRepackedAtlas = std::move(repacked.atlas);
    return repacked.skin;
}

void CharacterNextGen::mapAttachmentInfo() {
    const engine::Skeleton* skeleton = GetSkeleton();
    const auto defaultSkin = skeleton ? skeleton->Data().DefaultSkin() : nullptr;
    // Emptied before the early return, so that entries of former data do not outlive it.
    mAttachmentMapper.clear();
    if (!defaultSkin) return;

    for (const auto& [entry, attachment] : defaultSkin->Entries()) {
        if (!attachment || engine::Contains(attachment->name, "notmapping")) continue;
        // Where entries share an attachment name, the first one met stays.
        mAttachmentMapper.try_emplace(attachment->name,
                                      MappedAttachment{entry.slotIndex, entry.keyName, attachment});
    }
}

// Writes into the worn skin itself, so a skin that Compose builds later lacks these changes until
// they are set again. Names that are not in the map are passed over.
void CharacterNextGen::SetAttachments(const Names& attachmentNames) {
    const engine::Skeleton* skeleton = GetSkeleton();
    if (!skeleton || !skeleton->GetSkin()) return;
    for (const std::string& name : attachmentNames) {
        const auto mapped = mAttachmentMapper.find(name);
        if (mapped == mAttachmentMapper.end()) continue;
        const auto& [slotIndex, keyName, attachment] = mapped->second;
        skeleton->GetSkin()->SetAttachment(slotIndex, keyName, attachment);
    }
    engine::World::MarkChanged();
}

}  // namespace quillmere::classic
