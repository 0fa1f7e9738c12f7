// Sales: the time-limited offers of a title that the title information lists. What a sale does to
// a price is the business of the paths that charge; these only announce them.

#include "standin/server/calls/common_records.h"
#include "standin/server/text.h"

namespace quillmere::standin {

namespace {

struct Sale {
    int title = 0;
    std::string type;
    int value = 0;
    std::map<std::string, std::string> desc;  ///< by "en" and "ko"
    std::int64_t start = 0;                   ///< Unix seconds
    std::int64_t end = 0;
};

void from_json(const Json& json, Sale& sale) {
    sale.title = json.value("title", 0);
    sale.type = json.value("type", "");
    sale.value = json.value("value", 0);
    sale.desc = json.value("desc", std::map<std::string, std::string>{});
    sale.start = json.value("start", std::int64_t{0});
    sale.end = json.value("end", std::int64_t{0});
}

/// The "sales" section of service.json.
struct SaleSettings {
    std::vector<Sale> list;
};

void from_json(const Json& json, SaleSettings& settings) {
    settings.list = json.value("list", std::vector<Sale>{});
}

}  // namespace

Json SaleRecords(const Call& call) {
    const auto sales = call.Settings<SaleSettings>("sales").list;
    const std::string language = call.PlayerLanguage() == Language::Korean ? "ko" : "en";
    Json list = Json::array();
    for (const Sale& sale : sales) {
        const auto desc = sale.desc.find(language);
        list.push_back({{"seq_title", sale.title},
                        {"active_yn", "Y"},
                        {"event_desc", desc == sale.desc.end() ? "" : desc->second},
                        {"event_type", sale.type},
                        {"event_value", sale.value},
                        {"start_chapter", 0},
                        {"end_chapter", 0},
                        {"start_date_timeStamp", sale.start},
                        {"end_date_timeStamp", sale.end}});
    }
    return list;
}

}  // namespace quillmere::standin
