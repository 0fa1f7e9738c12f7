/*
 * Holds the older store's lobby as plain records: rows with their titles, banners, categories,
 * tags and search topics, plus the pairing of a poster with its widget. The rows and entries are
 * held by shared pointers, so code that keeps one sees later changes made to it in place.
 * PosterData stands apart, as it has no field table and is filled by code rather than from JSON.
 */
#pragma once

#include "engine/base/ref.h"
#include "records/record.h"

namespace quillmere::engine {
// Declared only, because this header does no more than name the type inside a Ref. Code that uses
// the widget itself has to include its full definition.
class Image;
}

namespace quillmere::records {

struct LobbyTitleData {
    int seqTitle = 0;
    int display_order = 0;

    static const FieldTable& Fields();
};

/// A lobby row of the older user store.
struct LobbyGroupData {
    int orderMainTitle = 0;
    std::string desc;
    std::string short_desc;
    std::string display_type;
    List<LobbyTitleData> lobbyTitleList;
    /// Whatever the server sends for it, every row has the same order.
    static constexpr int display_order = 0;

    static const FieldTable& Fields();
};

struct LobbyData {
    std::string s3Url;
    List<LobbyGroupData> lobbyGroupSubList;

    static const FieldTable& Fields();
};

struct ResourceData {
    std::string s3Url;
    // Both single rows start out null, unlike the list below, which starts out empty. Test them
    // before use.
    Ptr<LobbyGroupData> lobbyGroupMainData;
    Ptr<LobbyGroupData> lobbyGroupRecentlyData;
    List<LobbyGroupData> lobbyGroupSubList;

    static const FieldTable& Fields();
};

struct LobbyBannerData {
    struct LobbyBanner {
        int seq_banner = 0;
        int link_to = 0;
        int link_to_title = 0;
        std::string type;
        std::string image_url;
        // A yes/no text; IsYes reads only "Y" as yes, so the empty default means no.
        std::string active_yn;
        std::string image_crc;
        std::string image_detail_crc;
        std::string image_detail;
        std::string url;

        static const FieldTable& Fields();
    };

    List<LobbyBanner> data;

    static const FieldTable& Fields();
};

struct CategoryData {
    struct Category {
        int seq_category = 0;
        int display_order = 0;
        // The order of the numbers is the order in which they were read; display_order places the
        // category itself, not its titles.
        std::vector<int> seq_title_list;

        static const FieldTable& Fields();
    };

    List<Category> categoryList;

    static const FieldTable& Fields();
};

/// A tag in three languages.
struct HashTagGroupData {
    // Wider than groupid, so do not narrow it to int when it is used as a key.
    std::int64_t tid = 0;
    int groupid = 0;
    std::string kr;
    std::string en;
    std::string jp;

    static const FieldTable& Fields();
};

struct SearchTopicData {
    int seqTopic = 0;
    std::string name;
    std::vector<std::string> keyword;

    static const FieldTable& Fields();
};

struct SearchData {
    List<SearchTopicData> topicList;

    static const FieldTable& Fields();
};

/// A poster and the widget it is drawn into.
struct PosterData {
    std::string path;
    std::string version;
    engine::Ref<engine::Image> image;
};

}  // namespace quillmere::records
