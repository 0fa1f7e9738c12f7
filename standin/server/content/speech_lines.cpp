/*
 * Builds one client record for each speech entry of a title, in the entries' order. Texts are
 * resolved to the given language here, and entry ids and links go through the same SpeechId, so a
 * link matches the tid of the line it names.
 */
#include "standin/server/content/speech_lines.h"

#include <stdexcept>

namespace quillmere::standin {
namespace {

// The room for ids within a title: an entry id must stay below this, or it would run into the next
// title's range.
constexpr int kLinesPerTitle = 10000;

int SpeechType(const std::string& name) {
    if (name == "single") return 0;
    if (name == "couple") return 1;
    if (name == "summon") return 2;
    if (name == "closet") return 3;
    throw std::runtime_error("a speech type is single, couple, summon or closet");
}

/// Unique across titles, as the client keeps only one title's lines at a time.
std::int64_t SpeechId(const Title& title, int id) {
    return std::int64_t{title.id} * kLinesPerTitle + id;
}

}  // namespace

Json SpeechRecords(const Title& title, Language language) {
    Json list = Json::array();
    for (const Json& entry : title.speech) {
        const int link = entry.value("link", 0);
        const int factor = entry.value("factor", 0);
        Json group = Json::array();
        // Factor 3 of title 12 becomes 12003. Without a positive factor the group stays an empty
        // array.
        if (factor > 0) {
            const int id = title.id * 1000 + factor;
            group.push_back({{"tid", id}, {"factor_group", id}, {"id", id}});
        }
        Json thresholds = Json::array();
        Json texts = Json::array();
        // Both arrays grow together, so the threshold at an index belongs to the text at the same
        // index. "at" defaults to 0, while a line without "text" throws.
        for (const Json& line : entry.at("lines")) {
            thresholds.push_back(line.value("at", 0));
            texts.push_back(line.at("text").get<Wording>().In(language));
        }
        list.push_back({{"tid", SpeechId(title, entry.at("id"))},
                        {"seq_title", title.id},
                        {"seq_character", entry.at("character")},
                        {"speech_type", SpeechType(entry.value("type", "single"))},
                        {"seq_character_target", entry.value("target", 0)},
                        {"speech_random_yn", entry.value("random", true) ? "Y" : "N"},
                        {"speech_same_view_yn", "N"},
                        {"speech_condition", 0},
                        {"skip_delaytime_ms", entry.value("skip_ms", 400)},
                        {"view_time_ms", entry.value("view_ms", 3500)},
                        {"next_delaytime_ms", entry.value("next_ms", 2500)},
                        {"link_speech", link > 0 ? SpeechId(title, link) : 0},
                        {"start_date", entry.value("dated", false) ? title.released : 0},
                        {"end_date", 0},
                        {"trigger_factor_group", std::move(group)},
                        {"trigger_value_list", std::move(thresholds)},
                        {"speech", std::move(texts)}});
    }
    return list;
}

}  // namespace quillmere::standin
