#pragma once

#include "records/record.h"

namespace quillmere::records {

/// One title of a lobby row.
struct TitleListData {
    int order_main_title = 0;
    int seq_title = 0;

    static const FieldTable& Fields();
};

/// One row of a lobby tab: banners or titles.
struct SubGroupData {
    int order_main_title = 0;
    int seq_sub_group = 0;
    int sub_group_id = 0;         ///< a banner row shows the banners of this banner_group_id
    std::string sub_group_type;   ///< "BANNER", else a row of titles
    int banner_display_type = 0;  ///< 1 event, 2 big, 3 small, 4 middle
    std::string long_desc;
    std::string display_type;  ///< the name of a DisplayType
    std::string active_yn;
    List<TitleListData> title_list;

    static const FieldTable& Fields();
};

/// One main tab of the lobby.
struct MainTapData {
    int main_tab_group = 0;  ///< from 1
    std::string main_tab_name;
    List<SubGroupData> info_list;

    static const FieldTable& Fields();
};

/// The lobby frame: the answer of "game/lobby_frame".
struct MainGroupData {
    List<MainTapData> mainTabInfo;

    static const FieldTable& Fields();
};

/// One banner of the banner data file (`BannerData::Banner`), apart so that a header can name it
/// alone.
struct Banner {
    int seq_banner = 0;
    int banner_group_id = 0;
    std::string type;  ///< the name of a BannerType
    int link_to = 0;   ///< a notice or a shop product
    std::string image_url;
    std::string active_yn;
    std::string image_detail_crc;
    std::string image_detail;
    int link_to_title = 0;
    std::string url;
    std::string view_type;  ///< the name of a BannerImageType
    std::int64_t start_date = 0;
    std::int64_t end_date = 0;

    /// Whether it is switched on and `now` (Unix seconds) lies in [start_date, end_date).
    bool IsShownAt(double now) const;

    static const FieldTable& Fields();
};

/// The banner data file.
struct BannerData {
    using Banner = records::Banner;

    List<Banner> data;

    static const FieldTable& Fields();
};

/// One tag of the tag data file (`TagData::Tag`), apart so that a header can name it alone.
struct Tag {
    int seq_category = 0;
    std::string background_color = "0";
    std::string name = "0";  ///< a localisation id
    std::string main_yn = "0";
    std::string active_yn = "0";
    int display_order = 0;

    static const FieldTable& Fields();
};

/// The tag data file.
struct TagData {
    using Tag = records::Tag;

    List<Tag> taglist;

    static const FieldTable& Fields();
};

/// One title recommended at start-up.
struct TitleRecommendData {
    int seq_title_recommend = 0;
    int seq_title = 0;
    std::string image_url;
    std::string hashtag;
    int display_order = 0;
    int click_event =
        0;  ///< when IsAuto: 1 the popup opens this entry, 2 the lobby opens the title
    std::string auto_click_yn;

    bool IsAuto() const { return IsYes(auto_click_yn); }

    static const FieldTable& Fields();
};

/// What is recommended after a chapter. The texts are localisation ids: type 1 after the title's
/// last chapter, type 2 otherwise.
struct SameRecommendData {
    std::vector<int> seq_title_list;
    std::string platform_type1_discription1;
    std::string platform_type1_discription2;
    std::string platform_type2_discription1;
    std::string platform_type2_discription2;
    std::string platform_category;

    static const FieldTable& Fields();
};

/// A character card of the lobby's curation.
struct CharacterData {
    int tid = -1;
    int seq_title = -1;
    std::string title_name;
    std::string character_spine_resource;
    int character_number = 0;
    std::string character_name;
    std::string character_tag;
    std::string character_summary;
    std::string funnel_id;
    std::vector<std::string> hash_tag;
    std::vector<std::string> battle_ment;
    std::vector<std::string> victory_ment;

    static const FieldTable& Fields();
};

/// The curation data file.
struct CurationData {
    List<CharacterData> curationList;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
