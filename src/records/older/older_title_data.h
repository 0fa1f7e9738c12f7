/*
 * Holds what the older store knows of titles: their description and tickets, the user's standing
 * in each, and the rows that product and personal pages show. Records with a Fields() are filled
 * from JSON, whereas DictionaryTitleData is an index for code to build, pointing at shared title
 * records. Defaults differ between the records, with 0 in most and -1 in ProductTitleData, so a
 * test for "not set" has to suit the record.
 */
#pragma once

#include <map>

#include "records/content/resource_data.h"
#include "records/record.h"

namespace quillmere::records {

/// The user's standing in every title, as the older user store keeps it.
struct TitleInfoData {
    struct TitleDetail {
        int seq_title = 0;
        int possible_play = 0;
        // A number in spite of its ending, so IsYes, which takes text, cannot read it.
        std::int64_t favorite_yn = 0;
        int like_count = 0;
        std::int64_t start_date = 0;
        std::string publish_day;
        int preview_play = 0;
        int user_play_count = 0;
        std::int64_t chapter_rental_end_date = 0;
        std::int64_t chapter_possession_date = 0;

        static const FieldTable& Fields();
    };

    List<TitleDetail> title_info_list;

    static const FieldTable& Fields();
};

struct TitlePurChaseTicketData {
    int seq_title = 0;
    // The text fields default to "0" and not to an empty string, so a check for empty does not
    // find a ticket left unfilled.
    std::string ticket_type = "0";
    std::string pay_key = "0";
    int ticket_cost = 0;
    int ticket_qny = 0;
    int ticket_bonus_qny = 0;
    std::string pay_type = "0";

    static const FieldTable& Fields();
};

/// A title of the older user store. Its numbers travel as text.
struct ResourceTitleData {
    int seq_title = 0;
    std::string title_old_type;
    std::string name;
    std::string label_type;
    std::string thumb;
    std::string crc_thumb;
    // Already converted from text to an integer, as are the two below and wait_free_time; no
    // parsing is needed by the reader.
    int possession_gem = 0;
    int discount_rate = 0;
    int total_turn = 0;
    std::string release_date;
    std::string active_flag;
    std::string title_color;
    std::string full_length_novel;
    std::string author;
    std::string drawer;
    std::string self_product;
    std::string view_rating;
    std::string original;
    std::string publish_day;
    std::string summary;
    std::string short_summary;
    // A flag kept as text; compare it through IsYes and not as a bool.
    std::string closet_active_yn;
    std::string spinoff_active_yn;
    std::vector<int> mainTag;
    std::vector<int> subTag;
    List<ResourceBundleData> ListBundleData;
    List<TitlePurChaseTicketData> ListPurchaseTicket;
    std::string new_image_url;
    std::string new_image_crc;
    std::string how_to_play;
    std::int64_t wait_free_time = 0;

    static const FieldTable& Fields();
};

/// The older store's titles by id.
struct DictionaryTitleData {
    // Look titles up with FindIn, which gives null for an unknown id. The map's operator[] would
    // instead insert a null entry under that id, which later loops over the map would meet.
    std::map<int, Ptr<ResourceTitleData>> ListTitleData;
};

struct ProductTitleData {
    std::int64_t tid = -1;
    int title = -1;
    int order = -1;
    // Stays at -1 until it is set. Code that sets it should go through SetShowTime, since a direct
    // write skips the rounding.
    float showTime = -1;
    std::int64_t promotionThumbnail = -1;
    std::int64_t promotionId = -1;

    /// Keeps the nearest whole number.
    void SetShowTime(float value);

    static const FieldTable& Fields();
};

struct MyPageTitleData {
    int seqTitle = 0;
    // Nothing here ties the two counts together, so guard against a countTotal of 0, its default,
    // before working out a share from them.
    int countTotal = 0;
    int countObtain = 0;

    static const FieldTable& Fields();
};

struct MyPageTitleGroupData {
    int count = 0;
    List<MyPageTitleData> list;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
