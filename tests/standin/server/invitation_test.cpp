/*
 * Tests that a title's invitation rules reach the client as a file listed in the playinfo answer.
 * The fixture adds a title with two rules, one that fills in nearly every field and one that
 * leaves most out, and logs in as a Korean player. The test finds the file by the start of its
 * name, downloads it and compares it with the expected fields.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

// Must match the id in the title below; it also leads the rule numbers, so the first rule of title
// 9 is 9001.
constexpr int kTales = 9;

constexpr const char* kTalesTitle = R"({
  "id": 9, "engine": "action", "released": "2020-01-01", "name": "Tales", "tagline": "t",
  "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Ann"}, {"id": 2, "first_name": "Ben"}],
  "factors": [{"index": 1, "name": "Trust", "character": 2, "max": 100}],
  "chapters": [{"title": "One", "summary": "s"}],
  "invitations": {
    "tip": {"en": "Invite", "ko": "초대"},
    "rules": [
      {"summoner": 1, "invited": 2, "order": 2, "factors": [1], "value": 30, "max": 50,
       "name": {"en": "Ben", "ko": "벤"}, "thumbnail": "ben", "behind": true, "distance": 150,
       "fail_tip": {"en": "Later", "ko": "나중에"}, "fail_lines": [{"en": "No", "ko": "아니"}],
       "fail_buttons": 3},
      {"summoner": 2, "invited": 1, "chapter": 4, "name": "Ann"}]
  }
})";

class ServerInvitations : public ServerTest {
protected:
    ServerInvitations() {
        AddFile("titles/tales/title.json", kTalesTitle);
        LogIn("7", "Korean");
    }
};

TEST_F(ServerInvitations, TheHomeFileListsTheRulesInTheLanguageOfThePlayInfo) {
    const Json info = Ask("usergame/playinfo", {{"seq_title", kTales}, {"language", 1}});
    Json rules;
    // If no file matches, rules stays null with a size of 0, and the assertion after the loop ends
    // the test before anything is indexed.
    for (const Json& file : info["title_dress_data_info"]) {
        if (file["filename"].get<std::string>().starts_with("CHARACTER_INVATE")) {
            rules = Download(file);
        }
    }
    ASSERT_EQ(rules.size(), 2u);
    const Json expected = Json::parse(R"({
        "tid": 9001, "seq_character_summoner": 1, "seq_character_summon": 2, "display_order": 2,
        "invate_condition": 0, "trigger_value": 30, "factor_group_value_max": 50,
        "trigger_factor_group": [{"tid": 9001, "factor_group": 9001, "id": 9001}],
        "summon_name": "벤", "thumnail": "ben", "thumnail_fail": "ben", "dapth": 1,
        "character_distance": 150, "summon_fail_tip": "나중에", "summon_fail": ["아니"],
        "invate_fail_btn_type": 3})");
    // The size is compared first to catch extra fields, and the loop then names each field that
    // differs. The order matters, since indexing a missing key would add it.
    EXPECT_EQ(rules[0].size(), expected.size());
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(rules[0][key], value) << key;
    // The chapter of the second rule becomes its condition, which is 0 for the first rule because
    // that names none. Missing lines arrive as an empty array, not as null.
    EXPECT_EQ(rules[1]["invate_condition"], 4);
    EXPECT_EQ(rules[1]["dapth"], 0) << "in front, unless behind";
    EXPECT_EQ(rules[1]["summon_fail"], Json::array());
}

}  // namespace
}  // namespace quillmere::standin
