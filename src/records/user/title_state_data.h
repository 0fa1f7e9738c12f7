#pragma once

#include <span>

#include "records/record.h"

namespace quillmere::records {

/// The user's position in the current title.
struct UserTitleInfoNewData {
    std::string hint_yn;  ///< "Y": the user has a free choice hint
    int routeIndex = 0;
    int seq_chapter = 0;
    std::int64_t likeDate = 0;
    std::int64_t favoriteDate = 0;
    std::int64_t wait_regist_date = 0;
    int ticket_possession = 0;
    int ticket_bonus_possession = 0;
    int ticket_rental = 0;
    int ticket_bonus_rental = 0;
    int receive_video_reward_chapter = 0;  ///< the last chapter whose video reward was taken
    std::vector<std::int64_t> collection_item_list;

    static const FieldTable& Fields();
};

/// A costume item that the user owns.
struct UserTitleItemData {
    int title = -1;
    std::int64_t dressTid = -1;
    std::int64_t characterIndex = -1;

    static const FieldTable& Fields();
};

/// The user's value of one unique factor.
struct UserUniqueFactor {
    std::int64_t seq_factor = 0;
    int value = 0;

    static const FieldTable& Fields();
};

/// The chapter in progress.
struct UserCurrentChapterData {
    int seqTitle = -1;
    int seqChapter = -1;
    std::optional<std::string> start_date;

    /// The story factor values, in the order of the title's factor table.
    std::span<const int> factors() const { return mFactors; }
    /// The values joined by commas; nothing when the answer carried none.
    std::optional<std::string> factorString() const;
    /// A part that is no number counts as 0.
    void SetFactorString(const std::string& text);

    static const FieldTable& Fields();

private:
    std::vector<int> mFactors;
};

}  // namespace quillmere::records
