/*
 * Turns the "invitations" object of a title into the client's rule records, with each text reduced
 * to the requested language, and hands out the tip separately in all its languages.
 */
#include "standin/server/content/invitations.h"

#include <stdexcept>

namespace quillmere::standin {
namespace {

// Width of the tid range of one title: a title with more than 999 rules would run into the ids of
// the next.
constexpr int kRulesPerTitle = 1000;

// Throws instead of skipping the rule, so one unknown character makes the whole list fail.
void CheckCast(const Title& title, int character) {
    if (!title.FindCastMember(character)) {
        throw std::runtime_error("an invitation names a character of the cast");
    }
}

}  // namespace

Json InvitationRecords(const Title& title, Language language) {
    Json list = Json::array();
    // Without "rules" the result is an empty array, not null.
    for (const Json& rule : title.invitations.value("rules", Json::array())) {
        const int summoner = rule.at("summoner");
        const int invited = rule.at("invited");
        CheckCast(title, summoner);
        CheckCast(title, invited);
        Json group = Json::array();
        for (const int factor : rule.value("factors", std::vector<int>{})) {
            // Factor 2 of title 3 becomes 3002, which keeps equal indices of different titles
            // apart.
            const int id = title.id * 1000 + factor;
            group.push_back({{"tid", id}, {"factor_group", id}, {"id", id}});
        }
        Json lines = Json::array();
        for (const Json& line : rule.value("fail_lines", Json::array())) {
            lines.push_back(line.get<Wording>().In(language));
        }
        const std::string thumbnail = rule.value("thumbnail", "");
        // The list's size before this push numbers the rule: title 3 gets 3001, then 3002.
        // Reordering the rules in the JSON therefore changes their ids.
        list.push_back({{"tid", title.id * kRulesPerTitle + std::ssize(list) + 1},
                        {"seq_character_summoner", summoner},
                        {"seq_character_summon", invited},
                        {"display_order", rule.value("order", 0)},
                        {"invate_condition", rule.value("chapter", 0)},
                        {"trigger_factor_group", std::move(group)},
                        {"trigger_value", rule.value("value", 0)},
                        {"factor_group_value_max", rule.value("max", 100)},
                        {"summon_name", rule.at("name").get<Wording>().In(language)},
                        {"thumnail", thumbnail},
                        {"thumnail_fail", thumbnail},
                        {"dapth", rule.value("behind", false) ? 1 : 0},
                        {"character_distance", rule.value("distance", 120)},
                        {"summon_fail_tip", rule.value("fail_tip", Wording{}).In(language)},
                        {"summon_fail", std::move(lines)},
                        {"invate_fail_btn_type", rule.value("fail_buttons", 0)}});
    }
    return list;
}

Wording InvitationTip(const Title& title) {
    return title.invitations.value("tip", Wording{});
}

}  // namespace quillmere::standin
