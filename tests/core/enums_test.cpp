// Names travel to the server, in scripts and as asset names, and numbers are kept in records, so
// both must stay exactly as they were first given.
#include "core/enums.h"

#include <gtest/gtest.h>

namespace quillmere::core {
namespace {

using engine::EnumName;
using engine::EnumValues;
using engine::ParseEnum;

TEST(EnumsTest, NamesAndNumbersStayAsTheyTravel) {
    EXPECT_EQ(EnumName(Enums::Scene::Scene_DressRoom), "Scene_DressRoom");
    EXPECT_EQ(EnumName(Enums::Scene::None), "None");
    // The empty values are negative but not alike, so code cannot test for one common number.
    EXPECT_EQ(static_cast<int>(Enums::LobbyPage::NON), -1);
    EXPECT_EQ(static_cast<int>(Enums::CostumeGroupType::NONE), -1);
    EXPECT_EQ(static_cast<int>(Enums::PushType::NONE), -3);
    // Names that count from one have numbers that count from zero: 16 is 15 here, and 020 is 19
    // below.
    EXPECT_EQ(static_cast<int>(Enums::SNSShareList::story_illust_share_16), 15);
    EXPECT_EQ(static_cast<int>(Enums::TutorialIds::Tutorial020), 19);
    EXPECT_EQ(static_cast<int>(Enums::NetworkDescTableType::NOT_ENOUGH_GEM), 1002);
    EXPECT_EQ(EnumName(Enums::ChapterEndType::SELECT_RESET), "SELECT_RESET");
}

TEST(EnumsTest, StoryCodesAndKindsAreNumberedInTheirOrder) {
    using Code = Enums::eStoryObjectType;
    using Kind = Enums::eStoryPrefabType;
    // A number cannot be worked out from its code, because codes are missing in between: C004 is
    // 23, just two after C001, and E003 follows E001 directly.
    const std::pair<std::string_view, int> codes[] = {
        {"A021", 20},    {"C001", 21},  {"C004", 23},  {"C009", 28},
        {"D001", 29},    {"E001", 30},  {"E003", 31},  {"E006", 34},
        {"F003", 37},    {"G004", 41},  {"M003", 44},  {"ETC_001", 45},
        {"ETC_008", 52}, {"NONE", 899}, {"MA_0", 900}, {"MA_44", 944},
    };
    for (const auto& [name, value] : codes) {
        const std::optional<Code> code = ParseEnum<Code>(name);
        // Ends the test here, since the next line reads the optional.
        ASSERT_TRUE(code) << name;
        EXPECT_EQ(static_cast<int>(*code), value) << name;
    }
    // A code that does not exist gives an empty optional, not NONE.
    EXPECT_FALSE(ParseEnum<Code>("C003"));
    EXPECT_FALSE(ParseEnum<Code>("E002"));
    // This fits 53 codes from 0 to 52, NONE at 899, and 45 from MA_0 to MA_44.
    EXPECT_EQ(EnumValues<Code>().size(), 99);

    EXPECT_EQ(EnumValues<Kind>().size(), 70);
    EXPECT_EQ(static_cast<int>(Kind::DecisiveChoicePanel), 27);
    EXPECT_EQ(static_cast<int>(Kind::PrefabAnimationControllerLine), 41);
    EXPECT_EQ(static_cast<int>(Kind::RouteLine), 42);
    EXPECT_EQ(static_cast<int>(Kind::Background_Controller), 43);
    EXPECT_EQ(static_cast<int>(Kind::Alarm_Messenger), 69);

    // With 22 values and the last one at 21, a sound added before the end would shift the numbers
    // after it.
    EXPECT_EQ(EnumValues<Enums::LocalSoundType>().size(), 22);
    EXPECT_EQ(static_cast<int>(Enums::LocalSoundType::character_jem2), 21);
}

}  // namespace
}  // namespace quillmere::core
