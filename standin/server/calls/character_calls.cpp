// The names and looks that a player gives to a title's characters.

#include <algorithm>

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

// Counted in bytes, not letters: a UTF-8 text of three-byte letters reaches the limit at 40 of
// them.
constexpr std::size_t kLongestText = 120;

const CastMember& RequestedCharacter(Call& call, const Title& title) {
    const CastMember* member = title.FindCastMember(call.Number("seq_character"));
    Require(member != nullptr, Status::BadParameter);
    return *member;
}

/// Control characters (tabs and line breaks among them) have no place in a name.
bool HasControlCharacters(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        // Where `char` is signed, the bytes of letters beyond ASCII are negative and would count
        // as below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

/// A parameter that is absent leaves the field as it is.
bool TakeOver(Call& call, const char* key, std::string& field) {
    const auto text = call.OptionalText(key);
    if (text) {
        // Checked before the assignment, so a refused text leaves the field unchanged. An empty
        // text passes and clears the field.
        Require(text->size() <= kLongestText && !HasControlCharacters(*text), Status::BadParameter);
        field = *text;
    }
    return text.has_value();
}

// The first rename starts from the title's own names in the player's language. Once `renamed` is
// set, `CharacterRecordOf` shows the record's names instead of the title's, so a request with only
// "first_name" would otherwise leave the other two blank.
void Rename(Call& call, const CastMember& member, CharacterRecord& record) {
    if (!record.renamed) {
        record.lastName = member.lastName.In(call.PlayerLanguage());
        record.firstName = member.firstName.In(call.PlayerLanguage());
        record.nickname = member.nickname.In(call.PlayerLanguage());
    }
    // `|=` evaluates its right side each time; with `||` the names after the first one given would
    // be skipped.
    record.renamed |= TakeOver(call, "last_name", record.lastName);
    record.renamed |= TakeOver(call, "first_name", record.firstName);
    record.renamed |= TakeOver(call, "nick_name", record.nickname);
}

Json ChangeName(Call& call) {
    const Title& title = call.RequestedTitle();
    const CastMember& member = RequestedCharacter(call, title);
    Progress& progress = call.ProgressIn(title);
    ChargeRename(call);
    Rename(call, member, progress.characters[member.id]);
    return {{title.classic ? "character_info" : "new_title_character_info",
             CharacterRecordOf(call, title, progress, member)}};
}

// Puts on the costume named by "current_dress"; without that parameter the look stays as it is.
void ChangeCostume(Call& call, const Title& title, const CastMember& member,
                   const Progress& progress) {
    const auto key = call.OptionalText("current_dress");
    if (!key) {
        return;
    }
    const Costume* costume = call.Story(title).FindCostume(*key);
    // The costume must belong to the character being edited, not merely exist in the story.
    Require(costume && costume->character == member.id, Status::NoSuchItem);
    const SaleItem* item = title.FindItem(*key);
    // Only a costume sold for gems has to be owned; one that is not on sale or costs 0 can be worn
    // at once.
    Require(!item || item->gems == 0 || OwnsItem(call, title, progress, *item),
            Status::NotPurchased);
    WearIfCostume(call, title, *key);
}

Json ViewOrEditCast(Call& call) {
    const Title& title = call.RequestedTitle();
    Progress& progress = call.ProgressIn(title);
    // Any other "action_type" only lists the cast.
    if (call.Text("action_type") == "EDIT") {
        const CastMember& member = RequestedCharacter(call, title);
        Rename(call, member, progress.characters[member.id]);
        TakeOver(call, "base_dress", progress.characters[member.id].baseDress);
        ChangeCostume(call, title, member, progress);
    }
    return {{"character_list", CastRecords(call, title, progress)}};
}

Json ChangeBaseDress(Call& call) {
    const Title& title = call.RequestedTitle();
    CharacterRecord& record = call.ProgressIn(title).characters[RequestedCharacter(call, title).id];
    // Unlike in `ViewOrEditCast`, the parameter is required here: an absent one refuses the
    // request.
    Require(TakeOver(call, "base_dress", record.baseDress), Status::BadParameter);
    return Json::object();
}

const Feature kCharacters({
    {"usergame/character", ViewOrEditCast},
    {"usergame/change_character_name", ChangeName},
    {"usergame/change_character_base_dress", ChangeBaseDress},
});

}  // namespace

}  // namespace quillmere::standin
