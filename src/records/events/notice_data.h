/*
 * Holds the records for what the user is told about: notices, ticker notices, promotions, sales of
 * the older store and social-network events. They are plain data with defaults, shared through the
 * Ptr entries of their lists, so a change made through one holder is seen by the others. Dates
 * come in three forms, as text, as whole numbers and as DateTime, and each record has to be
 * compared in its own form.
 */
#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::records {

/// One notice (`NoticeData::NoticeList`), apart so that a header can name it alone.
struct NoticeList {
    int seq_notice = 0;
    std::string tag_type;
    std::string title;
    std::string contents;
    std::string image;
    std::string event_flag;
    // The three dates of a notice stay text and have to be parsed before they can be compared with
    // a clock.
    std::string event_start_date;
    std::string event_end_date;
    std::string notice_end_date;
    int seq_title = 0;
    std::string popup_flag;
    std::string notice_flag;
    std::string active_flag;
    int display_order = 0;
    int seq_product = 0;
    std::string url_link;

    static const FieldTable& Fields();
};

// C++ cannot forward-declare a nested struct without its enclosing one, hence the separate struct.
// The alias keeps the nested spelling NoticeData::NoticeList valid.
struct NoticeData {
    using NoticeList = records::NoticeList;

    int total_count = 0;
    List<NoticeList> notice_list;

    static const FieldTable& Fields();
};

/// A ticker notice.
struct NoticeGmsData {
    struct Lang {
        // The id is text, so compare it with "1" and not with the number 1.
        std::string lang_id = "1";
        std::string content;

        static const FieldTable& Fields();
    };

    int type = 0;  ///< 1: for the ticker
    std::int64_t start_date = 0;
    std::int64_t end_date = 0;
    int country = 0;    ///< 1: the window follows the server clock, else the phone's
    int show_type = 0;  ///< 1: repeated every repeat_period_sec, else shown once
    // Has a meaning only while show_type is 1.
    std::int64_t repeat_period_sec = 0;
    int market = 0;  ///< 0 or 2: shown on this platform
    List<Lang> lang;

    static const FieldTable& Fields();
};

struct PromotionData {
    struct PromotionList {
        int seq_event = 0;
        std::string link_url;
        // Both ends default to the minimum date-time, so a promotion whose dates were never filled
        // in looks long over rather than open without end.
        engine::DateTime registDate = engine::DateTime::MinValue();
        engine::DateTime end_date = engine::DateTime::MinValue();
        int display_order = 0;

        static const FieldTable& Fields();
    };

    int total_count = 0;
    List<PromotionList> promotionList;

    static const FieldTable& Fields();
};

/// The event list of the older user store.
struct EventData {
    struct EventList {
        int seq_event = 0;
        int contents_id = 0;
        int start_chapter = 0;
        int end_chapter = 0;
        std::int64_t start_date = 0;
        std::int64_t end_date = 0;
        int sale_value = 0;
        std::string contents_type;
        std::string sale_type;
        std::string active_yn;

        static const FieldTable& Fields();
    };

    List<EventList> sale_event;

    static const FieldTable& Fields();
};

/// A social-network event.
struct SnsEventData {
    // The values count from 0 in the order written, and the numbers in the record are cast
    // straight to them: an sns_type of 3 is facebook. Add new names at the end, since one put in
    // the middle would shift the meaning of those after it.
    enum class SNS_EVENT_CONTENTS { title, illust, events };
    enum class SNS_TYPE { youtube, instagram, twitter, facebook, Tictok, kakao_yellow };
    enum class EVENT_TYPE { none, posting, likes, follow, receive_news };

    std::int64_t tid = 0;
    int sns_event_contents = 0;
    int seq_title = 0;
    int sns_type = 0;
    int event_type = 0;
    int contents_tid = 0;
    int reward_id = 0;
    int display_order = 0;
    std::string view_onoff;
    std::string aos_link;
    std::string ios_link;
    std::string discription;
    std::string illust_resource;
    std::vector<std::string> hashtag_group;
    std::string image;
    std::string tip;
    std::string sns_event_name;
    std::string sns_event_reward_discription;

    // The cast does not check the range. A number past the last name, such as 3 here, gives a
    // value that equals none of the names, so a switch over it needs a default.
    SNS_EVENT_CONTENTS eSns_event_contents() const {
        return static_cast<SNS_EVENT_CONTENTS>(sns_event_contents);
    }
    SNS_TYPE eSns_Type() const { return static_cast<SNS_TYPE>(sns_type); }
    EVENT_TYPE eEvent_type() const { return static_cast<EVENT_TYPE>(event_type); }
    // Only "Y" shows the event; the empty default and a small "y" both hide it.
    bool mViewOnOff() const { return IsYes(view_onoff); }

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
