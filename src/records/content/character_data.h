#pragma once

#include "records/content/purchase_condition.h"
#include "records/record.h"

namespace quillmere::records {

/// One member of a group of unique factors whose values are summed.
struct TitleCharacterProgressFactorData {
    std::int64_t tid = 0;
    std::int64_t factorGroup = 0;
    std::int64_t id = 0;  ///< the unique factor's seqFactor

    static const FieldTable& Fields();
};

/// The invitation of one character by another.
struct CharacterInvateData {
    std::int64_t tid = 0;
    int summoner = 0;
    int summon = 0;
    int order = 0;
    int invate_condition = 0;  ///< a chapter; 0 or less: the factor rule applies instead
    List<TitleCharacterProgressFactorData> trigger_factor_group;
    int trigger_value = 0;  ///< the sum that the factor rule needs; 0 or less: no rule
    std::string summon_name;
    std::string thumnail;
    std::string thumnail_fail;
    int depth = 0;
    std::string summon_fail_tip;
    int factor_group_value_max = 0;
    int character_distance = 0;
    int invate_fail_btn_type = 0;  ///< 1 costume, 2 date, 3 both
    std::vector<std::string> summon_fail;

    static const FieldTable& Fields();
};

/// A set of lines that a character may say in the title home.
struct CharacterSpeechData {
    std::int64_t tid = -1;
    int seq_character = 0;
    int speech_type = 0;           ///< an Enums::SpeechType
    int seq_character_target = 0;  ///< the partner of a couple speech; 0: anyone
    std::string speech_random_yn;
    std::string speech_same_view_yn;
    int speech_condition = 0;
    int skip_delaytime_ms = 0;
    int view_time_ms = 0;
    int next_delaytime_ms = 0;
    int link_speech = 0;          ///< the tid of the speech that follows; 0: none
    std::int64_t start_date = 0;  ///< above 0: a timed speech, which is preferred
    std::int64_t end_date = 0;
    std::vector<int> trigger_value_list;  ///< thresholds, paired by position with `speech`
    std::vector<std::string> speech;
    List<TitleCharacterProgressFactorData> trigger_factor_group;

    /// The last line whose threshold `factorSum` reaches; empty when there is none.
    std::string LineFor(std::int64_t factorSum) const;

    static const FieldTable& Fields();
};

struct LocalizationCharacterSpeechData {
    std::int64_t tid = -1;
    std::string labelType;

    static const FieldTable& Fields();
};

/// The definition of a unique factor: a character's stat in one title.
struct Data_UniqueFactor {
    std::int64_t seqFactor = -1;
    int seqTitle = -1;
    int seqCharacter = -1;
    int initValue = -1;
    int maxValue = -1;
    bool isMainUniqueFactor = false;
    int linkToolFactorId = -1;  ///< the story factor added to the user's value
    std::string name;
    std::string iconImage;
    std::string factorImage;

    int mainUniqueFactor() const { return isMainUniqueFactor ? 1 : 0; }
    void SetMainUniqueFactor(int value) { isMainUniqueFactor = value == 1; }

    static const FieldTable& Fields();
};

/// A gauge of the progress popup. Milestones count from 1.
struct TitleCharacterProgressData {
    static constexpr int kDefaultValue = 0;

    std::int64_t tid = 0;
    int title = 0;
    int type = 0;
    int category = 0;
    int valueMax = 0;
    std::string thumbnail;
    std::string progress;
    std::string plateBase;  ///< the plate before the first milestone
    std::vector<int> values;
    std::vector<std::string> plates;
    List<TitleCharacterProgressFactorData> factorGroup;

    bool isLegacy() const { return type == 0; }
    int valueCount() const { return static_cast<int>(values.size()); }
    /// An index out of range reads the nearest milestone.
    int GetValue(int index) const;
    void SetValue(int index, int value);
    /// An index of 0 or less gives plateBase, one past the end the last plate.
    std::string GetPlate(int index) const;
    void SetPlate(int index, std::string value);

    static const FieldTable& Fields();
};

/// A collection item of a title.
struct CollectionData {
    struct EffectGroup {
        std::int64_t tid = 0;
        std::int64_t effect_group = 0;
        std::int64_t seq_title = 0;
        std::int64_t seq_factor = 0;
        std::int64_t effect_type = 0;
        int effect_value = 0;

        static const FieldTable& Fields();
    };

    std::int64_t tid = 0;
    std::int64_t title_id = 0;
    std::int64_t collection_order = 0;
    std::string thumnail;
    float thumnail_x = 0;
    float thumnail_y = 0;  ///< measured downwards
    std::string thumnail_list;
    std::string collection_title;
    std::string collection_desc;
    std::string collection_tip;
    std::string release_date;   ///< for the Korean service
    std::string release_date2;  ///< for the global service
    std::int64_t acquisition_type =
        0;  ///< 0 owned from the start, 1 obtained elsewhere, 2 bought with gems
    std::int64_t price = 0;
    int seq_chapter = 0;  ///< above 0: the side chapter it opens
    List<EffectGroup> effect_group;
    PurchaseConditions purchase_condition;

    /// Whether it is released in the running service.
    bool displayOnOff() const;

    static const FieldTable& Fields();
};

/// A side story.
struct ScenarioSubData {
    std::int64_t tid = -1;
    int seqTitle = -1;
    int seq_chapter = -1;
    std::string ending_id;
    int category = -1;    ///< 2 unlocked by its chapter, 3 by the ending `ending_id`
    int filterType = -1;  ///< not 0: the list is split into tabs
    int filterId = -1;
    std::string thumbnailFilter;
    int scenarioOrder = -1;
    std::string scenarioSub;
    std::string scenarioSubPreview;
    std::string thumbnail;
    std::string thumbnailCover;
    std::string scenarioSubTitle;
    std::string scenarioSubDesc;
    std::string scenarioSubDescShort;
    std::string scenarioSubInfo;
    std::string scenarioSubDetail;
    int acquisitionType = -1;
    int price = -1;
    int tag = -1;  ///< 1 hot, 2 new
    int sale = 0;  ///< percent
    int giftIllust = -1;
    int giftMinicut = -1;
    int giftDress = -1;
    int giftCollection = -1;
    PurchaseConditions purchaseCondition;
    std::string release_date;   ///< for the Korean service
    std::string release_date2;  ///< for the global service
    std::string display_yn;

    /// Whether it may be shown and is released in the running service.
    bool displayOnOff() const;
    int rawPrice() const { return price; }
    int finalPrice() const { return DiscountedPrice(price, sale); }

    static const FieldTable& Fields();
};

/// An in-story shop.
struct Shop_Info {
    std::int64_t tid = 0;
    int SeqTitle = 0;
    int shopType = 0;
    std::string tip;
    std::string shop_bg_prefab;

    static const FieldTable& Fields();
};

/// An item of an in-story shop.
struct Shop_Item {
    std::int64_t tid = 0;
    int SeqTitle = 0;
    std::string name;
    std::string icon;
    int cost = 0;
    std::string desc;
    std::string factor_id_list;  ///< comma-separated, paired by position with factor_value_list
    std::string factor_value_list;
    /// None when the item has no tip box; an empty tip still has its box.
    std::optional<std::string> tip;

    std::string ToString() const;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
