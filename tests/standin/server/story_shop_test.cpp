/*
 * Checks how a shop opened by a story script is stocked, sold from and closed. The fixture adds a
 * title with its scripts, logs in and starts the chapter, so the server's place is the first
 * script before a test buys. Shop makes or fetches a stock, and Buy needs the shop_idx from it.
 * Ask yields the datas of an answer, while Post yields the whole answer, from which the status of
 * a refusal is read.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

/// A title of the action engine whose first script opens a shop: a map that leads to a script of
/// its own, and a lamp that leads nowhere.
class ServerStoryShop : public ServerTest {
protected:
    static constexpr const char* kMarket = R"({
      "id": 7, "engine": "action", "released": "2020-01-01", "name": "Market", "tagline": "t",
      "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Wren"}],
      "factors": [{"index": 1, "name": "Nerve", "character": 1, "max": 10}],
      "story_shops": [{"tid": 30, "template": "Shop_IngameObj", "tip": "Buy!", "items": [
        {"tid": 1, "name": "Map", "icon": "map", "gems": 12, "count": 1, "factor": 1, "value": 4},
        {"tid": 2, "name": {"en": "Lamp", "ko": "등"}, "icon": "lamp", "gems": 0, "count": 2}]}],
      "chapters": [{"title": "One", "summary": ""}]})";

    // Wraps one sub-action in a minimal script. The JSON goes into the XML unescaped, so a value
    // must hold no angle bracket or ampersand.
    static std::string Line(const std::string& type, const std::string& value) {
        const Json subActions = Json::array({{{"type", type}, {"param", value}}});
        return "<Root><Script><param>" + subActions.dump() + "</param></Script></Root>";
    }

    ServerStoryShop() {
        AddFile("titles/market/title.json", kMarket);
        // The opening row names shop 30, the key "k", the node Mapped for item 1 and last the node
        // Street, where closing leads. Item 2, the lamp, gets no node.
        AddBundle("titles/market/xml_market_story_en",
                  {{"UlvoStoryScenario_1_1.xml",
                    Line("SA_45", "30[,,]k[,,]True[,,]1[,]Mapped[,,]Street")},
                   {"Mapped.xml", Line("SA_7", "1[,]")},
                   {"Street.xml", Line("SA_7", "1[,]")}});
        LogIn();
        Ask("usergame/chapter_start", InChapter());
    }

    static Json InChapter(Json request = Json::object()) {
        request.update({{"seq_title", 7}, {"seq_chapter", 1}, {"story_type", "MAIN"}});
        return request;
    }
    Json Shop(const char* type, const char* key = "k") {
        return Ask(
            "usergame/ingame_shop/get_ingame_shop_info",
            {{"seq_title", 7}, {"shop_tid", 30}, {"gen_key", key}, {"type", type}})["shop_info"];
    }
    Json Buy(int idx, int position, const std::string& node = "") {
        // The position counts from 0 in the shop's item list and is not the tid: position 0 is the
        // map, whose tid is 1.
        Json request = InChapter({{"shop_idx", idx}, {"buy_item_idx", position}});
        if (!node.empty())
            request.update({{"base_choice", "UlvoStoryScenario_1_1_1"}, {"choice", node}});
        return Post("usergame/ingame_shop/buy_ingame_item", request);
    }
};

TEST_F(ServerStoryShop, EachGenerationKeyStocksTheShopOnceFromTheTitle) {
    const Json shop = Shop("GEN");
    EXPECT_EQ(shop["shop_tid"], 30);
    EXPECT_EQ(shop["ingame_shop_item_list"],
              Json::parse(R"([{"tid": 1, "count": 1}, {"tid": 2, "count": 2}])"));
    EXPECT_EQ(Shop("GEN")["shop_idx"], shop["shop_idx"]) << "one stock for each key";
    // GET with a key that has no stock yet finds the existing one; GEN with that key makes a
    // second.
    EXPECT_EQ(Shop("GET", "other")["shop_idx"], shop["shop_idx"]);
    EXPECT_NE(Shop("GEN", "other")["shop_idx"], shop["shop_idx"]);
}

TEST_F(ServerStoryShop, AnItemIsPaidOnceForEachPieceAndLeadsOnlyWhereTheShopSays) {
    const int idx = Shop("GEN")["shop_idx"];
    mServer->SetGems(11);
    EXPECT_EQ(Buy(idx, 0, "Mapped")["status"], 1002);
    mServer->SetGems(20);
    EXPECT_EQ(Buy(idx, 0, "Elsewhere")["status"], 3101);

    Json request = InChapter({{"shop_idx", idx},
                              {"buy_item_idx", 0},
                              {"base_choice", "UlvoStoryScenario_1_1_1"},
                              {"choice", "Mapped"},
                              {"seq", 808}});
    const Json bought = Ask("usergame/ingame_shop/buy_ingame_item", request);
    EXPECT_EQ(bought["choice"], "Mapped");
    EXPECT_EQ(bought["factor"], "4");
    EXPECT_EQ(bought["shop_info"]["ingame_shop_item_list"][0]["count"], 0);
    // The same seq is answered again without a new sale: 20 - 12 leaves 8 gems, and the count
    // stays 0.
    EXPECT_EQ(Ask("usergame/ingame_shop/buy_ingame_item", request)["choice"], "Mapped")
        << "a resend";
    EXPECT_EQ(mServer->Gems(), 8);
    EXPECT_EQ(Shop("GET")["ingame_shop_item_list"][0]["count"], 0) << "owned afterwards";
    // The 8 gems left would not pay 12 either, so 1007 also shows that the stock is checked before
    // the gems.
    EXPECT_EQ(Buy(idx, 0)["status"], 1007) << "none left";
}

TEST_F(ServerStoryShop, AnItemWithoutANodeKeepsThePlaceAndClosingLeadsToTheCloseNode) {
    const int idx = Shop("GET")["shop_idx"];
    const Json lamp = Buy(idx, 1);
    EXPECT_EQ(lamp["datas"]["choice"], "UlvoStoryScenario_1_1");
    EXPECT_EQ(lamp["datas"]["shop_info"]["ingame_shop_item_list"][1]["count"], 1);
    // Two items fill positions 0 and 1, so 2 is out of range; an unknown shop_idx has a code of
    // its own.
    EXPECT_EQ(Buy(idx, 2)["status"], 100);
    EXPECT_EQ(Buy(idx + 99, 0)["status"], 1101);

    const Json close = Ask("usergame/choice", InChapter({{"action_type", "SAVE"},
                                                         {"script_type", "BRIDGE"},
                                                         {"base_choice", "UlvoStoryScenario_1_1_c"},
                                                         {"choice", "Street"},
                                                         {"factor", ""}}));
    EXPECT_EQ(close["choice"], "Street");
}

}  // namespace
}  // namespace quillmere::standin
