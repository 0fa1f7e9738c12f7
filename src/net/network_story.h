#pragma once

#include <string>

#include "core/singleton.h"
#include "net/choice.h"
#include "net/result.h"
#include "records/user/story_info.h"

namespace quillmere::net {

/// A change to a classic character's server row. What is left out stays as it is.
struct CharacterEdit {
    OptionalText seqCharacter;
    OptionalText lastName;
    OptionalText firstName;
    OptionalText NickName;
    OptionalText baseDress;
    OptionalText currentDress;
    OptionalText isHero;
};

/// The classic story player's operations, and the chapter end and illustrations of both engines.
/// Each starts at once and completes as net/result.h says. Only status OK is a success here, and a
/// refusal is just logged unless the operation says otherwise.
class NetworkStory final : public core::Singleton<NetworkStory> {
public:
    // ---- Progress

    /// Yields where the story goes on. `param` is the item key to put on ("-2" for none), which
    /// may be followed by "/" and a script that takes the place of the server's. A dress ticket is
    /// offered first where one applies; closing that offer cancels. A refusal is shown.
    Call<records::StoryInfo> Choice(ChoiceRequest choice,
                                    Completion<records::StoryInfo> callback = {},
                                    std::string param = "-2");
    /// The same without the offer.
    Call<records::StoryInfo> ChoiceAction(const ChoiceRequest& choice, bool dressTicket,
                                          Completion<records::StoryInfo> callback = {},
                                          std::string param = "-2");
    /// Sent once the illustration claims on their way have settled. A refusal is shown.
    Call<> Chapter_End(Enums::ChapterEndType chapterEndType, OptionalText ending_id,
                       Completion<> callback = {});
    Call<> RouteChange(int routeIdx, Completion<> callback = {});
    Call<> Get_Illust(std::string name, Completion<> callback = {});

    // ---- Purchases. Of the refusals, the first two show a shortage of gems.

    /// `equipKey` is the item key to put on afterwards.
    Call<> PurchaseItem(Enums::ItemType item_type, Enums::ActionType action_type, bool ticket,
                        std::string id, Completion<> callback = {}, std::string equipKey = "-2");
    Call<> PayBaseDress(std::string item_key, bool ticket, Completion<> callback = {});
    Call<> PurchaseEnergy(int energy_amount, Completion<> callback = {});

    // ---- Characters

    /// VIEW gives the answer's rows to the character catalogue; EDIT copies them into its own.
    Call<> CharacterServerTable(Enums::ActionType action_type, CharacterEdit edit,
                                Completion<> callback = {});
    Call<> SetCharacterBaseDress(int seq_character, std::string base_dress_to_set,
                                 Completion<> callback = {});
    /// Tells the player how it went.
    Call<> ChangeCharacterName(int seqCharacter, OptionalText lastName, OptionalText firstName,
                               OptionalText NickName, bool isFree, Completion<> callback = {});

    // ---- Rewards for a watched video. A refusal is shown.

    Call<> Video_AD_TRD(Completion<> callback = {});
    Call<> Video_AD_StoryEnergy(Completion<> callback = {});
    Call<> Video_AD_Gift(Completion<> callback = {});

    // ---- The developer panel's cheats

    Call<> Edit_Factor(int factorIdx, int factorValue, Completion<> callback = {});
    Call<> Timemachine(int dest_chapter, Completion<> callback = {});
    Call<> ClearChapter(int seqChapter, Completion<> callback = {});
    Call<> CheatGem(int gemCount, Completion<> callback = {});
};

}  // namespace quillmere::net
