/*
 * Checks the factor values behind the widgets: how StoryFactorTableManager loads, stores and
 * changes them, and how Calculator reads them in conditions. The manager is a singleton that keeps
 * one value per index for the title loaded last, written as a comma-separated list. Calculator
 * takes its numbers from that list, so a test loads a table before it evaluates a condition.
 */
#include "records/content/character_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "story/tables/calculator.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "support/services/title_tables_test.h"

namespace quillmere::tables {
namespace {

// The rows are out of order, index 3 is missing and the value 10 exceeds its maximum of 8. The
// list still reads 10,0,0,5: sorted, filled and not capped.
constexpr char kTable[] = R"(
    <StoryFactorTable idx="4" value="5" isVisible="3"/>
    <StoryFactorTable idx="1" value="10" maxValue="8" isVisible="1"/>
    <StoryFactorTable idx="2" isVisible="2"/>)";

class Factors : public test::TitleTablesTest {
protected:
    static StoryFactorTableManager& Manager() { return StoryFactorTableManager::Instance(); }

    bool Load(int title = 1, const char* table = kTable) {
        EnterTitle(title);
        AddTable("UlvoStoryFactor", table);
        return Manager().InitializeFromAssetBundle();
    }
};

TEST_F(Factors, ListsCoverEveryIndexAndNotifyRowByRow) {
    std::string heard;
    const engine::Tracked owner;
    // A plus marks a row that had no predecessor, an equals sign one that replaced an old row.
    // Setting values is not heard, only the two loads.
    Manager().Subscribe(owner, [&](const auto& change) {
        heard += (change.oldRow ? "=" : "+") + std::to_string(change.key);
    });
    ASSERT_TRUE(Load());
    EXPECT_EQ(Manager().GetStoryFactorTable(3)->name, "삭제된 팩터");
    EXPECT_EQ(Manager().GetFactorData(), "10,0,0,5");

    Manager().SetFactorData("");
    Manager().SetFactorData("5,-6");
    EXPECT_TRUE(Manager().InitializeFromAssetBundle());
    // Slot 4 reads 0 and not the table's 5, so loading the same title again does not bring the
    // starting values back.
    EXPECT_EQ(Manager().GetFactorData(), "5,-6,0,0");
    EXPECT_EQ(heard, "+1+2+3+4=1=2=3=4");

    // An entry that is no integer leaves its slot at -6, and the fifth entry has no slot and is
    // dropped.
    Manager().SetFactorData("1,x,3,4,5");
    EXPECT_EQ(Manager().GetFactorData(), "1,-6,3,4");
    EXPECT_TRUE(TookError("'x' is not an integer"));
}

TEST_F(Factors, EquationsStartFromTheStoredValues) {
    Load();
    EXPECT_EQ(Manager().ParseEquation("4+2[!]1-15"), "-5,0,0,7");
    // Each piece starts from the stored 10, so the second gives 11 again and not 12. Parsing
    // stores nothing: the 10 was still there after the equation above.
    EXPECT_EQ(Manager().ParseEquation("1+1[!]1+1"), "11,0,0,5");
    EXPECT_EQ(Manager().ParseEquation("9+1"), "");
    EXPECT_TRUE(TookError("팩터 인덱스가 없습니다. - 9"));
    EXPECT_EQ(Manager().ParseEquation("1"), "");
    EXPECT_TRUE(TookError("not a factor equation"));

    // Nothing here counts: a zero amount, the filler row 3, row 4 with isVisible 3, an unknown
    // index and two pieces without a full equation. Below, a change to row 2 with isVisible 2
    // does.
    EXPECT_FALSE(Manager().HasVisibleChange("1+0[!]3+1[!]4+1[!]9+1[!]-2[!]1"));
    EXPECT_TRUE(Manager().HasVisibleChange("1+0[!]2-1"));
}

TEST_F(Factors, APendingListWaitsForItsOwnTitle) {
    Manager().SetFactorDataOfTitle(2, "1,2,3,4");
    Load(1);
    EXPECT_EQ(Manager().GetFactorData(), "10,0,0,5");
    Load(2);
    EXPECT_EQ(Manager().GetFactorData(), "1,2,3,4");
    // The pending list was used up by the first load of title 2, so the second one starts from the
    // table.
    Load(1);
    Load(2);
    EXPECT_EQ(Manager().GetFactorData(), "10,0,0,5");
}

TEST_F(Factors, AFailedLoadLeavesNoTitleAndIsTriedAgain) {
    Load(1);
    // No rows, a duplicate index, and an index too large for a list that covers every index up to
    // it.
    for (const char* table : {"", "<StoryFactorTable idx='1'/><StoryFactorTable idx='1'/>",
                              "<StoryFactorTable idx='2000000000'/>"}) {
        EXPECT_FALSE(Load(2, table));
        EXPECT_TRUE(TookError("[초기화 오류 : StoryFactorTableManager"));
        EXPECT_EQ(Manager().recentTitle(), -1);
        EXPECT_EQ(Manager().GetFactorData(), "");
    }
    // The title is the one that just failed, so a failure must not be remembered as a finished
    // load.
    EXPECT_TRUE(Load(2));
}

TEST_F(Factors, PercentagesRoundToEvenAndSurviveAMissingMaximum) {
    // 1 of 8 is 12.5%, a tie that goes to the even 12; 3 of 8 keeps its decimal in the normal
    // text. 12 of 8 is capped, and without a maximum there is no division.
    EXPECT_EQ((StoryFactorTable{.value = 1, .maxValue = 8}).ProgressText(), "12%");
    EXPECT_EQ((StoryFactorTable{.value = 3, .maxValue = 8}).NormalText(), "37.5%");
    EXPECT_EQ((StoryFactorTable{.value = 12, .maxValue = 8}).NormalText(), "100.0%");
    EXPECT_EQ((StoryFactorTable{.value = 3}).ProgressText(), "0%");
    EXPECT_EQ((StoryFactorTable{.value = -3}).NormalText(), "0.0%");
}

TEST_F(Factors, ConditionsReadFactorsByBracketedName) {
    Load();
    const char* condition = "[val1] + [val2] > 100 && ([val1] >= 30 && [val2] <= 0)";
    // 10 + 0 is not above 100; with 120 stored, all three comparisons hold.
    EXPECT_FALSE(Calculator::Calculate(condition));
    Manager().SetFactorData("120,0,0,0");
    EXPECT_TRUE(Calculator::Calculate(condition));
    EXPECT_TRUE(Calculator::Calculate("#NOW# >= #TODAY#"));
    EXPECT_TRUE(Calculator::Calculate("[ val1 ] = [val+1] && [val1] = 120"));

    // Any piece between brackets that holds "val" names a factor, inside the brackets or not, and
    // is bound before the text is compiled.
    for (const char* unbound : {"[val9] > 0", "[val1] = 'valid'", "[val1] != '[value]'",
                                "[val1] = 'valid", "[val9] > ("}) {
        // The last case also has a syntax error, yet the unbound name is reported.
        // invalid_argument is not a runtime_error, so this group cannot be mistaken for the next.
        EXPECT_THROW(Calculator::Calculate(unbound), std::invalid_argument) << unbound;
    }
    for (const char* bad : {"[val1] + 1", "5 > null", "[Val1] > 0", "", "val1 > 0", "[val1"}) {
        EXPECT_THAT([&] { Calculator::Calculate(bad); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StartsWith(std::string("equation(") + bad + "), Exception - ")));
    }
    // The message names the kind of each failure down to the one that was met first.
    EXPECT_THAT([] { Calculator::Calculate("[val1"); },
                testing::ThrowsMessage<std::runtime_error>(testing::EndsWith(
                    "Exception - CalcoraException: Missing closing token ']' ---> "
                    "MissingTokenException: Missing closing token ']'")));
}

TEST_F(Factors, ConditionsAddALinkedAccountWideFactor) {
    Load();
    auto& session = session::CacheDataManager::Instance();
    session.SetUniqueFactorData({std::make_shared<records::Data_UniqueFactor>(
        records::Data_UniqueFactor{.seqFactor = 50, .seqTitle = 1, .linkToolFactorId = 1})});
    EXPECT_TRUE(Calculator::Calculate("[val1] = 10"));
    session.userData()->SetUniqueFactorData(std::make_shared<records::UserUniqueFactor>(50, 7));
    // The account's 7 is added to the stored 10 only while the condition is read; the list below
    // stays as it was.
    EXPECT_TRUE(Calculator::Calculate("[val1] = 17"));
    EXPECT_EQ(Manager().GetFactorData(), "10,0,0,5");
}

}  // namespace
}  // namespace quillmere::tables
