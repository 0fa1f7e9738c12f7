/*
 * Maps named values in the data to the records for chapters, their routes and the side chapters.
 * TitleChapterData is the root for a title's chapter file: its lists hold records from here and
 * from other headers, each element being described by its own type's table. SideStoryData nests in
 * the same way, down to the conditions of a side chapter.
 */
#include "records/content/chapter_data.h"

#include "records/binder.h"

namespace quillmere::records {

const FieldTable& ChapterData::Fields() {
    using R = ChapterData;
    // active_flag and end_chapter stay text and start as "N", so readers compare them with a
    // letter and not as booleans.
    static const FieldTable kTable{
        Key<&R::seqChapter>("seq_chapter"),
        Key<&R::active_flag>("active_flag"),
        Key<&R::publish_start_date>("publish_start_date"),
        Key<&R::end_chapter>("end_chapter"),
        Key<&R::paying_start_date>("paying_start_date"),
    };
    return kTable;
}

const FieldTable& ChapterRouteData::Fields() {
    using R = ChapterRouteData;
    // The data says root where the member says route; the quoted name has to stay as the data has
    // it.
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::seqChapter>("seq_chapter"),
        Key<&R::seqRouteIndex>("seq_root"),
        Key<&R::contents>("contents"),
        Key<&R::title>("title"),
        Key<&R::summary>("summary"),
    };
    return kTable;
}

const FieldTable& TitleChapterData::Fields() {
    using R = TitleChapterData;
    // The two shop lists use the Shop_Info and Shop_Item tables defined with the character
    // records, so a changed name there also affects this file's data.
    static const FieldTable kTable{
        Key<&R::title_item_list>("title_item_list"),
        Key<&R::closet_resource_list>("closet_resource_list"),
        Key<&R::chapter_info_list>("chapter_info_list"),
        Key<&R::endingList>("ending_list"),
        Key<&R::routeList>("chapter_root_list"),
        Key<&R::ingame_shop_list>("ingame_shop_list"),
        Key<&R::ingame_item_list>("ingame_item_list"),
    };
    return kTable;
}

const FieldTable& SideStoryData::SideChapter::Condition::Fields() {
    using R = Condition;
    // con_type and con_value are strings even though they start as "0", so numeric use needs a
    // conversion.
    static const FieldTable kTable{
        Key<&R::con_type>("con_type"),
        Key<&R::con_value>("con_value"),
        Key<&R::con_achieve>("con_achieve"),
    };
    return kTable;
}

const FieldTable& SideStoryData::SideChapter::Fields() {
    using R = SideChapter;
    // is_possible_play starts as true and is_obtain as false: a default record is playable but not
    // owned.
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::seqTitle>("seq_title"),
        Key<&R::turn>("turn"),
        Key<&R::title>("title"),
        Key<&R::lock_desc>("lock_desc"),
        Key<&R::gem>("gem"),
        Key<&R::is_obtain>("is_obtain"),
        Key<&R::is_possible_play>("is_possible_play"),
        Key<&R::condition_list>("condition_list"),
    };
    return kTable;
}

const FieldTable& SideStoryData::Fields() {
    using R = SideStoryData;
    static const FieldTable kTable{
        Key<&R::side_chapter>("side_chapter"),
    };
    return kTable;
}

const FieldTable& SideChapterReddotData::Fields() {
    using R = SideChapterReddotData;
    // The entries are strings, whereas seq_chapter in SideChapter is an int, so matching them
    // needs a conversion.
    static const FieldTable kTable{
        Key<&R::side_chapter_reddot>("side_chapter_reddot"),
    };
    return kTable;
}

}  // namespace quillmere::records
