/*
 * Runs the real quillmere-pack program on small source trees and inspects its exit status, its
 * messages and the files it leaves. The fixture supplies a minimal valid source, and each test
 * adds faults or content before it packs. Failed runs must name the faults and leave no output
 * folder. Successful ones are checked through the manifest, the packed files and the game's own
 * text reader.
 */
#include "engine/base/json.h"
#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "support/screens/program.h"
#include "ui/text/text_map.h"
#include "ui/text/text_table.h"

namespace quillmere::pack {
namespace {

namespace fs = std::filesystem;
using engine::ReadFile;
using engine::WriteFile;
using testing::HasSubstr;

class Packing : public test::WorldTest {
protected:
    // These two files are valid by themselves, so a refused run is due to what the test adds. The
    // {0} in Good.xml is a placeholder for an argument and not a text key, so it needs no row in
    // the table.
    Packing() {
        WriteFile(mSource / "assets/text/system/a.tsv", "key\tEnglish\tKorean\nok\tOK\t확인\n");
        WriteFile(mSource / "assets/Good.xml", "<Object><Text text='{ok} {0}'/></Object>");
    }

    test::ProgramRun Pack() {
        // The cache lies in the test's temporary folder, so a second call within one test finds
        // what the first one stored, while the output folder also stays in place.
        return test::RunProgram(fmt::format(
            "quillmere-pack --config config/local.toml --source {} --output {} --cache {}",
            mSource.string(), mOutput.string(), (TempFolder() / "cache").string()));
    }

    // Both paths are set before the constructor's body runs, although they stand below it, so the
    // body can already write to the source.
    const fs::path mSource = TempFolder() / "source";
    const fs::path mOutput = TempFolder() / "output";
};

TEST_F(Packing, EveryFaultIsNamedAndNothingIsWritten) {
    // Each row is a file, its bytes and a part of the message that must name the fault. c.tsv
    // repeats the key ok from a.tsv, b.tsv leaves the Korean text empty, and d.tsv lacks the whole
    // Korean column.
    const struct {
        std::string path, bytes, named;
    } faults[] = {
        {"assets/A.xml", "<Object><GoneComponent/></Object>", "GoneComponent"},
        {"assets/B.xml", "<Object><Image goneField='1'/></Object>", "goneField"},
        {"assets/C.xml", "<Object><Button onClick='Button.GoneMethod'/></Object>", "GoneMethod"},
        {"assets/D.xml", "<Object><Animation clips='GoneClip'/></Object>", "GoneClip"},
        {"assets/E.xml", "<Object><Image sprite='GoneSprite'/></Object>", "GoneSprite"},
        {"content/t/ui.bundle/F.xml", "<Object><Text text='{gone_key}'/></Object>", "{gone_key}"},
        {"assets/Unclosed.xml", "<Object>", "Unclosed"},
        {"assets/Unused.clip", "<Clip><Trak/></Clip>", "Trak"},
        {"assets/Torn.svg", "<svg", "Torn.svg"},
        {"assets/text/system/b.tsv", "key\tEnglish\tKorean\nhalf\tHalf\t\n", "b.tsv:2: half"},
        {"assets/text/system/c.tsv", "key\tEnglish\tKorean\nok\tOK\t확인\n", "c.tsv:2: ok"},
        {"assets/text/system/d.tsv", "key\tEnglish\nlone\tLone\n", "d.tsv"},
        {"assets/text/system/e.tsv", "key\tEnglish\tKorean\nx\t{gone_inner}\t가\n", "{gone_inner}"},
        {"assets/popups/Reward.xml", "<Object><UILayer/></Object>",
         "popups/Reward: the popup Popup_Reward needs PopReward on its root"},
    };
    // All the faults are packed in one run, so the packer must go on after the first one and list
    // the rest as well.
    for (const auto& fault : faults) WriteFile(mSource / fault.path, fault.bytes);
    const auto run = Pack();
    EXPECT_EQ(run.status, 1);
    for (const auto& fault : faults) EXPECT_THAT(run.output, HasSubstr(fault.named));
    // The valid screen must not be blamed along with the others.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("Good")));
    EXPECT_FALSE(fs::exists(mOutput));
}

TEST_F(Packing, AStoryLineThatCannotPlayIsRefusedWithItsFileRowAndReason) {
    // These are the templates that exist. The commands named in the refusals below have none, and
    // the file contents themselves don't matter here.
    for (const char* name : {"classic.bundle/LeftLine", "classic.bundle/BackgroundPanel",
                             "action.bundle/System_Return"}) {
        WriteFile(mSource / "content/common" / (std::string(name) + ".xml"), "<Object/>");
    }
    // MA_7 names a template that was written above. MA_0 names one that was not, and MA_4 is the
    // key that the node script below may not use.
    WriteFile(mSource / "content/common/action.bundle/ActionInfo.xml", R"(<Root>
  <ActionInfo ActionType="MA_7" Prefab="System_Return"/>
  <ActionInfo ActionType="MA_0" Prefab="Gone_Background"/>
  <ActionInfo ActionType="MA_4" ActionName="Take_Illust"/>
</Root>)");
    WriteFile(mSource / "content/t/story.bundle/Script_1.xml", R"(<Root>
  <ScriptTable ActionType="A001" String_1="Fine."/>
  <ScriptTable ActionType="A012"/>
  <ScriptTable ActionType="E003" String_1="Told." String_7="0/0/0" ETC="ETC_001/ETC_008"/>
</Root>)");
    WriteFile(mSource / "content/t/node.bundle/Node_1.xml", R"(<Root>
  <Script idx="1" mainAction="MA_7"/>
  <Script idx="2" mainAction="MA_4"/>
</Root>)");

    const auto run = Pack();
    EXPECT_EQ(run.status, 1);
    const std::string refusals[] = {
        "content/t/story.bundle/Script_1.xml:3: row 2 (A012): its code needs the command "
        "IllustLine, which has no template",
        "content/t/story.bundle/Script_1.xml:4: row 3 (E003): its String_7 needs the command "
        "NarrationLine",
        "content/t/story.bundle/Script_1.xml:4: row 3 (E003): its ETC entry ETC_008 needs the "
        "command ShakeLine",
        "content/common/action.bundle/ActionInfo.xml:3: row 2 (MA_0): its Prefab Gone_Background "
        "names no template",
        "content/t/node.bundle/Node_1.xml:3: row 2 (MA_4): the key MA_4 is reserved",
    };
    for (const std::string& refusal : refusals) EXPECT_THAT(run.output, HasSubstr(refusal));
    // The first row in each of the three files is valid, so no refusal may mention a row 1.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("row 1 (")));
    EXPECT_FALSE(fs::exists(mOutput));
}

TEST_F(Packing, OnlyWhatChangedIsWrittenAgainAndGetsANewVersion) {
    for (const char* path :
         {"t/art.bundle/a.txt", "t/xml_1.bundle/a.txt", "data.json", "old.json"}) {
        WriteFile(mSource / "content" / path, "123456789");
    }
    ASSERT_EQ(Pack().status, 0);
    const auto manifest = [&] {
        return engine::Json::parse(ReadFile(mOutput / "content/manifest.json"));
    };
    // This is a copy of the first manifest, kept so that the second run can be compared with it.
    const engine::Json before = manifest();
    const auto bundle = [&](std::string_view name) {
        for (const auto& [path, entry] : before.items()) {
            // The manifest's path is searched by its ending, and an empty name comes back when
            // nothing fits. The search uses the first manifest, so the later checks also need the
            // paths to stay the same.
            if (path.ends_with(name)) return path;
        }
        return std::string();
    };
    // cbf43926 is the well-known CRC-32 of the text "123456789", which is why the files hold those
    // digits.
    EXPECT_THAT(before["data.json"]["crc32"].get<std::string>(), testing::StrCaseEq("cbf43926"));
    // Zip archives start with "PK". The art bundle is stored as one and the xml_1 bundle is not.
    EXPECT_TRUE(ReadFile(mOutput / "content" / bundle("art")).starts_with("PK"));
    EXPECT_FALSE(ReadFile(mOutput / "content" / bundle("xml_1")).starts_with("PK"));
    // The file time shows whether the second run wrote the bundle again, which equal contents
    // alone would not reveal.
    const auto written = fs::last_write_time(mOutput / "content" / bundle("xml_1"));

    WriteFile(mSource / "content/t/art.bundle/a.txt", "changed");
    fs::remove(mSource / "content/old.json");
    ASSERT_EQ(Pack().status, 0);
    EXPECT_NE(manifest()[bundle("art")]["version"], before[bundle("art")]["version"]);
    // The whole entry must be equal, version included, or an unchanged bundle would look new.
    EXPECT_EQ(manifest()[bundle("xml_1")], before[bundle("xml_1")]);
    EXPECT_EQ(fs::last_write_time(mOutput / "content" / bundle("xml_1")), written);
    // A file that is gone from the source must also leave the output of the earlier run.
    EXPECT_FALSE(fs::exists(mOutput / "content/old.json"));
}

TEST_F(Packing, TheScreensTextTablesBecomeTheOneTableThatTheGameReads) {
    // The columns are in the other order than in a.tsv, so they must be found by their headings.
    // The table also holds a note line, commas within a text and a line break written as a
    // backslash and an n.
    WriteFile(mSource / "assets/text/system/b.tsv",
              "key\tKorean\tEnglish\n# a note\nno\t아니요, 괜찮아요\tNo, thanks\n"
              "two\t하나\\n둘\tone\\ntwo\n");
    ASSERT_EQ(Pack().status, 0);

    // The separate tables are merged and are not shipped beside the result.
    EXPECT_FALSE(fs::exists(mOutput / "assets/text/system/a.tsv"));
    ui::TextMap texts;
    // Reading the result with the game's own reader proves that writer and reader agree on the
    // format, including commas and line breaks.
    const auto faults = ui::ReadTextTable(ReadFile(mOutput / "assets/Language/system.txt"), texts);
    EXPECT_TRUE(faults.empty());
    using enum engine::SystemLanguage;
    const std::tuple<engine::SystemLanguage, const char*, const char*> cases[] = {
        {English, "ok", "OK"},         {Korean, "ok", "확인"},
        {English, "no", "No, thanks"}, {Korean, "no", "아니요, 괜찮아요"},
        {English, "two", "one\ntwo"},  {Korean, "two", "하나\n둘"},
    };
    for (const auto& [language, key, text] : cases) EXPECT_EQ(texts.GetText(language, key), text);
}

}  // namespace
}  // namespace quillmere::pack
