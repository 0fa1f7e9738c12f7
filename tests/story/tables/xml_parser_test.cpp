/*
 * Checks how XML text becomes typed table rows, and how rows then unpack cells that hold several
 * values. XmlParser reads from top to bottom and fills the row it started last, so the order of
 * attributes, elements and faults decides what a row ends up with. Cells that are never filled
 * keep the default -2.
 */
#include "story/tables/xml_parser.h"
#include "session/cache_data_manager.h"
#include "story/tables/rows/network_desc_table.h"
#include "story/tables/rows/script.h"
#include "story/tables/rows/script_table.h"
#include "support/engine/world_test.h"

namespace quillmere::tables {
namespace {

using core::Enums::eStoryObjectType;
using core::Enums::FaderMaskType;

class TableRows : public test::WorldTest {
protected:
    // The root element is added here, so a test writes only the rows.
    template <class Row = ScriptTable>
    static Rows<Row> Read(const std::string& rows) {
        return XmlParser::ReadFromText<Row>("<Root>" + rows + "</Root>");
    }
};

TEST_F(TableRows, CellsComeFromAttributesAndElementsInAnyCase) {
    const auto rows = Read(R"(
        <ScriptTable IDX=" 3 " ActionType="A001" Colour="red"/>
        <scripttable idx="4"><Note>not a row</Note></scripttable>
        <Group><ScriptTable Int_1="1" Voice="first">second<string_1> a\nb &amp; c</string_1>
            <Int_1>2</Int_1><Int_2/><Note><![CDATA[<b>]]></Note></ScriptTable></Group>)");
    // Cell names match in any case but row names do not: the lower-case scripttable starts no row,
    // and its Note does not leak into the first one.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->idx, 3);
    EXPECT_EQ(rows[0]->String_1, "-2");
    EXPECT_EQ(rows[0]->Note, "-2");
    EXPECT_TRUE(
        WasLogged("Type [ScriptTable] does not contain a Property or a Field with name [Colour]"));
    // Bare text goes to the cell named last, here the Voice attribute, and replaces "first".
    EXPECT_EQ(rows[1]->Voice, "second");
    // The backslash and the n stay two characters and the leading space is kept; only the entity
    // is decoded.
    EXPECT_EQ(rows[1]->String_1, R"( a\nb & c)");
    EXPECT_EQ(rows[1]->Int_1, 2);
    // An empty element leaves the default, while an empty number in an attribute is a fault, as
    // the next test shows.
    EXPECT_EQ(rows[1]->Int_2, -2);
    EXPECT_EQ(rows[1]->Note, "<b>");
}

TEST_F(TableRows, AFaultEndsTheReadWithTheRowsSoFar) {
    // The number is how many rows survive. The first two faults come after row 2 has begun, so it
    // is kept with what it had; the unquoted attribute spoils the tag itself, so row 2 never
    // starts.
    const std::pair<const char*, std::size_t> cases[] = {
        {"<ScriptTable idx='2' Int_1='' Note='late'/>", 2},
        {"<ScriptTable idx='2'><Voice></Note></ScriptTable>", 2},
        {"<ScriptTable idx='2' Note=late/>", 1},
    };
    for (const auto& [faulty, count] : cases) {
        const auto rows = Read(std::string("<ScriptTable idx='1'/>") + faulty + "<ScriptTable/>");
        ASSERT_EQ(rows.size(), count) << faulty;
        EXPECT_EQ(rows.back()->idx, static_cast<int>(count));
        EXPECT_EQ(rows.back()->Note, "-2");
        EXPECT_TRUE(TookError("XmlParserXml: Error encountered: "));
    }
}

TEST_F(TableRows, NestingStartsNewRowsAtAnyDepth) {
    const auto rows = Read("<ScriptTable><ScriptTable/><idx>1</idx></ScriptTable>");
    ASSERT_EQ(rows.size(), 2u);
    // The inner row had already taken over, so the idx after it does not reach the outer one.
    EXPECT_EQ(rows[0]->idx, -2);

    std::string deep;
    // None of these elements is closed. The row at the bottom is still read before the missing
    // ends are reported, so depth alone must not stop the reader.
    for (int i = 0; i < 200'000; ++i) deep += "<a>";
    EXPECT_EQ(Read(deep + "<ScriptTable/>").size(), 1u);
    EXPECT_TRUE(TookError("Error encountered"));
}

TEST_F(TableRows, ScriptRowsReadTheirPackedCells) {
    ScriptTable row{.ETC = "ETC_001/ETC_005/ETC_004", .BgIdx = "3,curtain,0"};
    EXPECT_EQ(row.GetFaderMaskType(), FaderMaskType::curtain);
    EXPECT_EQ(row.GetBackgroundPosition(), BackgroundPostion::Left);
    EXPECT_EQ(row.FindCameraEffect(), eStoryObjectType::ETC_005);

    // The mask name is case-sensitive, a missing third part means Center, and neither ETC_006,2
    // nor ETC_004 yields a camera effect.
    row = {.ETC = "ETC_006,2/ETC_004", .BgIdx = "3,Curtain"};
    EXPECT_EQ(row.GetFaderMaskType(), FaderMaskType::none);
    EXPECT_EQ(row.GetBackgroundPosition(), BackgroundPostion::Center);
    EXPECT_EQ(row.FindCameraEffect(), eStoryObjectType::NONE);
}

TEST_F(TableRows, ActionLinesFindTheirSubActions) {
    const auto lines = Read<Script>(R"(
        <Script param='[{"type":"SA_5","param":"say \"a\"\nb"},\n{"type":"SA_5","param":"c"}]'/>
        <Script idx="7" param="[{"/><Script/>)");
    // The first of two equal types wins. Inside the quoted text the escapes are decoded, and the
    // \n between the two entries is tolerated.
    EXPECT_EQ(lines.at(0)->FindParamType("SA_5").value().param, "say \"a\"\nb");
    EXPECT_FALSE(lines.at(0)->FindParamType("sa_5"));
    // Broken JSON gives no result and an error that names the row's idx, not its position.
    EXPECT_FALSE(lines.at(1)->FindParamType("SA_5"));
    EXPECT_TRUE(TookError("Script line 7"));
    EXPECT_FALSE(lines.at(2)->FindParamType("SA_5"));
}

TEST_F(TableRows, StatusMessagesComeFromTheLanguagesTable) {
    session::CacheDataManager::Instance().SetLanguage(engine::SystemLanguage::Korean);
    const auto files = std::make_shared<engine::MemorySource>();
    files->Add(
        "XML/Korean/NetworkDescTable.xml",
        "<R><NetworkDescTable type='5' desc='하나'/><NetworkDescTable type='5' desc='둘'/></R>");
    engine::Assets::Current().SetBuiltIn(files);
    // The second argument picks among rows of the same type, counted from 0. A code without a row
    // falls back on its name.
    EXPECT_EQ(NetworkDescTable::GetDesc(5, 1), "둘");
    EXPECT_EQ(NetworkDescTable::GetDesc(1002), "Error Code : NOT_ENOUGH_GEM");

    EXPECT_TRUE(XmlParser::Read<Script>("XML/nowhere").empty());
    EXPECT_TRUE(TookError("파일 경로 : XML/nowhere"));
}

}  // namespace
}  // namespace quillmere::tables
