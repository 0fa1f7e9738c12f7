/*
 * Checks the character curation: the file delivered in each language, and the request that records
 * a player's chosen title. The section is set before the server starts, and CurationFile() then
 * finds the file in the resource list and downloads it.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerCuration : public ServerTest {
protected:
    ServerCuration() {
        // "victory_ment" is left out on purpose, to see what the file holds for a missing list.
        SetServiceSection("curation", Json::parse(R"({"characters": [{
            "seq_title": 3, "spine": "wren", "name": {"en": "Wren", "ko": "렌"},
            "hash_tag": {"en": ["brave", "fast"], "ko": ["용감함"]},
            "battle_ment": {"en": ["Hold on!"], "ko": ["꽉 잡아!"]}}]})"));
        Start();
        LogIn();
    }

    // Language 1 is Korean and 2 is English. The result pairs the file's name with its content, or
    // is null if no curation file is listed, so callers check for null before they read it.
    Json CurationFile(int language) {
        const Json datas = Ask("game/check_resource_version", {{"language", language}});
        for (const Json& file : datas.at("json_file")) {
            const std::string name = file.at("filename");
            if (name.starts_with("curation_"))
                return Json{{"name", name}, {"file", Download(file)}};
        }
        return nullptr;
    }
};

TEST_F(ServerCuration, DeliversTheCharactersInTheLanguageThatTheClientNames) {
    const Json english = CurationFile(2);
    ASSERT_FALSE(english.is_null());
    EXPECT_EQ(english["name"], "curation_en.json");
    const Json& wren = english["file"]["resource"].at(0);
    EXPECT_EQ(wren["seq_title"], 3);
    EXPECT_EQ(wren["character_spine_resource"], "wren");
    EXPECT_EQ(wren["character_name"], "Wren");
    EXPECT_EQ(wren["hash_tag"], Json({"brave", "fast"}));
    EXPECT_EQ(wren["victory_ment"], Json::array()) << "a list that the section leaves out is empty";

    const Json korean = CurationFile(1);
    ASSERT_FALSE(korean.is_null());
    EXPECT_EQ(korean["name"], "curation_kr.json");
    EXPECT_EQ(korean["file"]["resource"].at(0)["battle_ment"], Json({"꽉 잡아!"}));
}

TEST_F(ServerCuration, RecordsAReleasedTitleAndRefusesAnyOther) {
    // Title 1 is released and 99 is unknown, which gives 701; a request that names no title at all
    // gives 100.
    EXPECT_EQ(StatusOf("usergame/regist_user_quration", {{"quration_title", 1}}), 1);
    EXPECT_EQ(StatusOf("usergame/regist_user_quration", {{"quration_title", 99}}), 701);
    EXPECT_EQ(StatusOf("usergame/regist_user_quration", Json::object()), 100);
}

}  // namespace
}  // namespace quillmere::standin
