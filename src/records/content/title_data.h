#pragma once

#include "core/enums.h"
#include "records/record.h"

namespace quillmere::records {

/// A chapter and the Unix time of its publication.
struct ChapterInfo {
    int seq_chapter = 0;
    std::int64_t publish_start_date = 0;

    static const FieldTable& Fields();
};

/// The answer of "usergame/title_info".
struct TitleUserData {
    struct UserChapter {
        int seq_chapter = 0;
        int end_count = 0;  ///< above 0: the chapter is finished

        static const FieldTable& Fields();
    };

    /// The user's standing in one title.
    struct InfoList {
        int seq_title = 0;
        int possible_play = 0;
        int user_play_count = 0;
        std::int64_t favorite_yn = 0;
        std::int64_t start_date = 0;
        std::string publish_day;
        int max_seq_chapter = 0;
        std::string allinone_yn;
        Ptr<ChapterInfo> wait_chapter_info;
        Ptr<ChapterInfo> publish_chapter_info;
        List<UserChapter> user_chapter_info_list;

        static const FieldTable& Fields();
    };

    List<InfoList> title_info_list;

    static const FieldTable& Fields();
};

/// The popups that the title home offers at one chapter; 1 switches a popup on
/// (`TitleData::PopupInfo`, apart so that a header can name it alone).
struct PopupInfo {
    int seq_chapter = 0;
    int promotion_popup = 0;
    int free_charge_popup = 0;
    int special_story_popup = 0;
    int progress_popup = 0;
    int seq_character = 0;
    std::string localization_comment;

    static const FieldTable& Fields();
};

/// The catalogue entry of a story title, with the signed-in user's standing in it. Texts named
/// `localization_*` are ids for CacheDataManager::GetLocalizationData; image paths are relative to
/// the content server.
struct TitleData {
    struct PrologueUrl {
        std::string url;

        static const FieldTable& Fields();
    };

    using PopupInfo = records::PopupInfo;

    int seq_title = 0;
    Enums::TitleVersionFlag titleVersionFlag = Enums::TitleVersionFlag::OLD;
    std::string waitingroom_ui_type;
    std::string localization_name;
    std::string label_type;  ///< anything but "NONE" shows the best-title badge
    std::string thumb;
    std::string localization_summary;
    std::string release_date;  ///< Unix seconds as text; see ReleaseTimestamp
    std::string active_flag;
    std::string localization_progress_tip;
    std::string localization_original;
    std::string view_rating;  ///< anything but "ALL" shows the age badge
    std::string short_summary;
    std::string new_image_url;
    std::string localization_how_to_play;
    std::string square_image_url;
    std::string ranking_image_url;
    std::string introduce_image_url;
    std::string loading_wait_room_url;
    std::string waitingroom_bg;
    std::string localization_ranking_summary;
    std::string localization_new_summary;
    std::string title_image;
    std::string publish_day;  ///< a weekday code, or "comp" for a completed series
    std::string localization_share;
    std::string localization_invite_tip;
    std::string romance_yn = "Y";
    std::int64_t factor_hint_promotion = 0;  ///< the package that the choice-hint popup offers
    std::vector<int> mainTag;
    std::vector<int> subTag;
    List<PrologueUrl> prologue_Image;
    List<PopupInfo> title_popup_info;
    std::vector<std::string> small_banner_url_list;
    std::vector<std::string> localization_tmi_list;
    int total_turn = 0;  ///< the number of the last chapter

    // What the title home offers
    bool hasCloset = true;
    bool hasSpinoff = true;
    bool hasProgress = true;
    bool hasCollection = true;
    bool canResetScenario = true;
    bool doDisplayCharacter = true;
    bool canSummon = true;
    bool hasHint = false;
    bool hasDate = true;
    bool hasEnding = true;
    bool isTitleTextShown = true;
    bool isTitleImageShown = true;
    float charcaterScale = 1;

    // The user's standing, written by the request handlers
    bool allinone_title = false;  ///< chapters open without story tickets
    int possible_play = 0;        ///< chapters published so far
    int user_play_count = 0;
    std::int64_t favorite_yn = 0;  ///< above 0: a favourite; the list shows the largest first
    std::int64_t start_date = 0;   ///< 0: never started
    int playMaxChapter = 0;
    Ptr<ChapterInfo> wait_chapter_info;
    Ptr<ChapterInfo> publish_chapter_info;
    std::int64_t chapter_start_date = 0;
    List<TitleUserData::UserChapter> user_chapter_info_list;

    /// Whether the title plays in the classic player rather than the action engine.
    bool isOld() const { return titleVersionFlag == Enums::TitleVersionFlag::OLD; }
    std::string title_old_type_string() const;
    /// Takes a member name or number; anything else is OLD.
    void SetVersionText(const std::string& text);

    /// The character scale in percent.
    int waiting_room_char_size() const;
    void SetCharacterSize(int percent);

    void SetAllinone(const std::string& flag) { allinone_title = IsYes(flag); }

    /// `release_date` as a number. A text that is no number gives a time that never comes.
    std::int64_t ReleaseTimestamp() const;

    bool GetChapterEnd(int seqChapter) const;
    void SetChapterEnd(int seqChapter, int endCount);
    /// The highest chapter reached is the last one and has been read to its end.
    bool IsLastChapterFinished() const;
    /// The chapters read to their end: those before the highest reached, and that one too once
    /// it is the last and ended. None for a title never played.
    int ChaptersRead() const;

    static const FieldTable& Fields();
};

/// The title data file.
struct ResourceMainData {
    List<TitleData> ListTitleData;

    static const FieldTable& Fields();
};

/// An all-in-one pass received as a gift.
struct TitleAllinoneData {
    int seq_title = 0;
    std::string allinone_yn;

    static const FieldTable& Fields();
};

/// A choice hint received as a gift.
struct TitleHintData {
    int seq_title = 0;
    std::string hint_yn;

    static const FieldTable& Fields();
};

struct TitleFavoriteListData {
    int seqTitle = 0;
    int favoriteCount = 0;

    static const FieldTable& Fields();
};

/// The answer of "usergame/favorite".
struct TitleFavoriteData {
    int seqTitle = 0;
    std::int64_t isFavorite = 0;  ///< the title's new favorite_yn
    List<TitleFavoriteListData> list;

    static const FieldTable& Fields();
};

struct TitleLikeListData {
    int seqTitle = 0;
    int likeCount = 0;

    static const FieldTable& Fields();
};

/// The answer of "usergame/like".
struct TitleLikeData {
    int seqTitle = 0;
    bool isLike = false;
    List<TitleLikeListData> list;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
