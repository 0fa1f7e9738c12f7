/*
 * Maps the cells of a chapter row and reads enum values out of its packed texts. The readers split
 * their cell on each call and keep nothing, so a cell rewritten during play counts from the next
 * call. An absent item gives the reader's fallback, which also covers the "-2" of an unset cell.
 */
#include "story/tables/rows/script_table.h"

#include <algorithm>

namespace quillmere::tables {
namespace {

using core::Enums::eStoryObjectType;
using core::Enums::FaderMaskType;

constexpr std::string_view kCameraEffects[] = {"ETC_004", "ETC_005", "ETC_006"};

template <class Enum>
Enum MemberOr(std::string_view text, Enum fallback) {
    const auto member = engine::ParseEnum<Enum>(text);
    // A parsed value must also be a declared member, or callers could receive an enum value
    // without a name.
    return member && engine::IsDefined(*member) ? *member : fallback;
}

template <class Enum>
Enum ItemOr(std::string_view cell, std::size_t position, Enum fallback) {
    const auto items = engine::Split(cell, ',');
    return position < items.size() ? MemberOr(items[position], fallback) : fallback;
}

}  // namespace

QM_ROW(ScriptTable, QM_CELL(idx), QM_CELL(ActionType), QM_CELL(String_1), QM_CELL(String_2),
       QM_CELL(String_3), QM_CELL(String_4), QM_CELL(String_5), QM_CELL(String_6),
       QM_CELL(String_7), QM_CELL(String_8), QM_CELL(String_9), QM_CELL(Int_1), QM_CELL(Int_2),
       QM_CELL(Int_3), QM_CELL(Int_4), QM_CELL(Int_5), QM_CELL(Int_6), QM_CELL(ETC), QM_CELL(BgIdx),
       QM_CELL(BGMFileName), QM_CELL(SFXFileName), QM_CELL(Voice), QM_CELL(Note));

FaderMaskType ScriptTable::GetFaderMaskType() const {
    return ItemOr(BgIdx, 1, FaderMaskType::none);
}

BackgroundPostion ScriptTable::GetBackgroundPosition() const {
    // "7" and "7,none" have no third item and so give Center.
    return ItemOr(BgIdx, 2, BackgroundPostion::Center);
}

eStoryObjectType ScriptTable::FindCameraEffect() const {
    for (const std::string& entry : engine::Split(ETC, '/')) {
        const auto isInEntry = [&](std::string_view name) { return engine::Contains(entry, name); };
        if (std::ranges::any_of(kCameraEffects, isInEntry)) {
            // The first entry that contains an effect name decides, even when it does not convert;
            // later entries are not looked at.
            return MemberOr(entry, eStoryObjectType::NONE);
        }
    }
    return eStoryObjectType::NONE;
}

}  // namespace quillmere::tables
