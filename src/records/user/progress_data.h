#pragma once

#include "engine/base/date_time.h"
#include "records/content/resource_data.h"
#include "records/record.h"

namespace quillmere::records {
struct CharacterServerTable;
}

namespace quillmere::records {

/// The user's state of one chapter. Times are Unix seconds.
struct UserChapterListNewData {
    int seq_chapter = 0;
    std::int64_t rental_date = 0;
    std::int64_t rental_end_date = 0;  ///< rented while the server clock is below it
    int end_count = 0;
    std::int64_t possession_date = 0;  ///< above 0: owned
    int route_index = 0;

    static const FieldTable& Fields();
};

/// The user's state of one side story.
struct UserScenarioSubData {
    int seq_chapter = -1;
    bool isObtain = false;
    bool isPossiblePlay = false;

    static const FieldTable& Fields();
};

struct UserEndListData {
    struct EndingData {
        std::string id;
        std::string name;
        std::string adviceDescription;
        std::string summary;
        engine::DateTime endDateTime =
            engine::DateTime::MinValue();  ///< a year before 1970: not reached

        static const FieldTable& Fields();
    };

    List<EndingData> endingList;

    static const FieldTable& Fields();
};

/// The user's branch state in the older user store.
struct UserBranchData {
    struct UserAchievedScenarioData {
        std::string scenarioName;
        bool isEnd = false;

        static const FieldTable& Fields();
    };

    struct UserAchievedBranchData {
        std::string currentScenario;
        List<UserAchievedScenarioData> achievedScenarios;

        static const FieldTable& Fields();
    };

    struct EndingData {
        std::string id;
        std::string name;
        std::string adviceDescription;
        std::string summary;
        engine::DateTime endDate = engine::DateTime::MinValue();

        static const FieldTable& Fields();
    };

    Ptr<UserAchievedBranchData> achievedBranchData;
    std::vector<std::string> achievedIllustList;
    List<EndingData> endingList;

    static const FieldTable& Fields();
};

struct UserIllustInfoData {
    /// One illustration of the title.
    struct IllustInfo {
        std::string is_obtain = "0";  ///< "Y": obtained
        std::string id;               ///< the name that story scripts use

        static const FieldTable& Fields();
    };

    int seq_chapter = 0;
    List<IllustInfo> illusts;

    static const FieldTable& Fields();
};

/// The bundle that holds an illustration.
struct UserIllustData {
    std::string id;
    std::string url;
    int version = 0;

    static const FieldTable& Fields();
};

/// One item on offer in an in-story shop.
struct UserItemListInfo {
    std::int64_t tid = 0;
    int count = 0;

    std::string ToString() const;

    static const FieldTable& Fields();
};

/// The user's state of one in-story shop.
struct UserIngameShopInfo {
    std::int64_t shop_idx = 0;  ///< the user's instance, named when buying
    std::int64_t shop_tid = 0;
    List<UserItemListInfo> ingame_shop_item_list;

    std::string ToString() const;

    static const FieldTable& Fields();
};

/// The answer of "usergame/closet".
struct UserClosetData {
    std::vector<std::string> itemList;
    List<CharacterServerTable> characterList;
    List<ResourceBundleData> resourceList;

    static const FieldTable& Fields();
};

struct UserGameProcessInfoData {
    std::string processStatus;
    int waitingRemainSec = 0;
    int total_turn = 0;
    int seq_chapter = 0;
    int chapterallrental_gem = 0;
    std::vector<int> preview_possible_chapter;

    static const FieldTable& Fields();
};

/// The user's account id at each sign-in provider.
struct UserIdData {
    std::string quib;
    std::string google;
    std::string ios;
    std::string facebook;
    std::string quib_guest;
    std::string guest;

    static const FieldTable& Fields();
};

struct UserLoginData {
    std::string sessionID;
};

}  // namespace quillmere::records
