// Putting on and taking off the costumes of a title with skeleton figures. A classic title's
// looks are put on through "usergame/character" and taken off through "usergame/pay_item".

#include <algorithm>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/dress_state.h"

namespace quillmere::standin {
namespace {

const Dress& OwnedDress(const Title& title, const TitleDresses& dresses, std::int64_t id) {
    const Dress* dress = title.FindDress(id);
    Require(dress != nullptr, Status::NoSuchItem);
    Require(Owns(title, dresses, *dress), Status::NotPurchased);
    return *dress;
}

const DressSet& RequestedSet(Call& call, const Title& title) {
    const DressSet* set = title.FindDressSet(call.Number("dress_set_tid"));
    Require(set != nullptr, Status::NoSuchItem);
    return *set;
}

// Empties the slot only if this very dress is in it. If dress 12 has replaced dress 11 in a slot,
// taking off 11 leaves 12 on.
void TakeOff(TitleDresses& dresses, const Dress& dress) {
    auto& slots = dresses.slots[dress.character];
    if (const auto worn = slots.find(dress.slot); worn != slots.end() && worn->second == dress.id) {
        slots.erase(worn);
    }
}

/// The characters whose look changed, as the answer lists them.
Json Changed(Call& call, const Title& title, const std::set<int>& characters) {
    // A copy that is not stored is enough here: progress supplies the names, while the changed
    // slots are read from the dress document.
    const Progress progress = call.PeekProgress(title);
    Json list = Json::array();
    for (const int id : characters) {
        // A dress may name a character that is not in the cast; that one is left out of the
        // answer.
        if (const CastMember* member = title.FindCastMember(id)) {
            list.push_back(CharacterRecordOf(call, title, progress, *member));
        }
    }
    return list;
}

// "equip_type" selects one piece, a whole set or everything on one character. Each branch notes
// the characters it touched, and the answer carries their full records as they stand afterwards.
Json EquipDress(Call& call) {
    const Title& title = call.RequestedTitle();
    Require(!title.classic, Status::BadParameter);
    TitleDresses& dresses = DressesIn(call, title);
    const std::string type = call.Text("equip_type");
    // A set, so a character who gets several pieces is listed once.
    std::set<int> changed;

    if (type == "TAKE_ON" || type == "TAKE_OFF") {
        const Dress& dress = OwnedDress(title, dresses, call.Number("equip_item_tid"));
        if (type == "TAKE_ON") {
            // Assigning replaces whatever the slot held, so no separate taking off is needed.
            dresses.slots[dress.character][dress.slot] = dress.id;
        } else {
            TakeOff(dresses, dress);
        }
        changed.insert(dress.character);
    } else if (type == "TAKE_ON_SET" || type == "TAKE_OFF_SET") {
        const DressSet& set = RequestedSet(call, title);
        // Every piece is checked before any is put on, so a refusal changes nothing.
        std::vector<const Dress*> pieces;
        for (const std::int64_t id : set.items) {
            pieces.push_back(&OwnedDress(title, dresses, id));
        }
        // Pieces go on in the set's order: if two share a character and a slot, the later one
        // stays. Taking off goes through `TakeOff`, so pieces worn from outside the set remain.
        for (const Dress* dress : pieces) {
            if (type == "TAKE_ON_SET") {
                dresses.slots[dress->character][dress->slot] = dress->id;
            } else {
                TakeOff(dresses, *dress);
            }
            changed.insert(dress->character);
        }
    } else if (type == "TAKE_ALL_OFF") {
        const int character = call.Number("seq_character");
        Require(title.FindCastMember(character) != nullptr, Status::BadParameter);
        // Drops all of the character's slots together. With nothing worn this does nothing, and
        // the character is still reported.
        dresses.slots.erase(character);
        changed.insert(character);
    } else {
        throw Refusal(Status::BadParameter);
    }
    return {{"user_character_equip_info", Changed(call, title, changed)}};
}

const Feature kCloset({
    {"usergame/dress_equip", EquipDress},
});

}  // namespace
}  // namespace quillmere::standin
