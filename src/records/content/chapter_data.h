#pragma once

#include "records/content/character_data.h"
#include "records/content/resource_data.h"
#include "records/content/story_item.h"
#include "records/record.h"
#include "records/user/progress_data.h"

namespace quillmere::records {

/// The schedule of one chapter. Times are Unix seconds.
struct ChapterData {
    int seqChapter = 0;
    std::string active_flag = "N";
    std::int64_t publish_start_date = 0;
    std::string end_chapter = "N";       ///< "Y": the chapter ends the story
    std::int64_t paying_start_date = 0;  ///< from then on it costs a story ticket; 0 or less: never

    static const FieldTable& Fields();
};

/// One variant of a chapter, reached through earlier choices.
struct ChapterRouteData {
    int seqTitle = 0;
    int seqChapter = 0;
    int seqRouteIndex = 0;
    std::string contents;
    std::string title;
    std::string summary;

    static const FieldTable& Fields();
};

/// A title's chapter data file.
struct TitleChapterData {
    List<StoryItem> title_item_list;
    List<ResourceBundleData> closet_resource_list;
    List<ChapterData> chapter_info_list;
    List<UserEndListData::EndingData> endingList;
    List<ChapterRouteData> routeList;
    List<Shop_Info> ingame_shop_list;
    List<Shop_Item> ingame_item_list;

    static const FieldTable& Fields();
};

/// Side chapters in the older protocol.
struct SideStoryData {
    struct SideChapter {
        struct Condition {
            std::string con_type = "0";
            std::string con_value = "0";
            bool con_achieve = false;

            static const FieldTable& Fields();
        };

        int seq_chapter = 0;
        int seqTitle = 0;
        int turn = 0;
        std::string title;
        std::string lock_desc;
        int gem = 0;
        bool is_obtain = false;
        bool is_possible_play = true;
        List<Condition> condition_list;

        static const FieldTable& Fields();
    };

    List<SideChapter> side_chapter;

    static const FieldTable& Fields();
};

/// The side chapters marked as new.
struct SideChapterReddotData {
    std::vector<std::string> side_chapter_reddot;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
