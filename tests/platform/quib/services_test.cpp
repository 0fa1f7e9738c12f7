/*
 * Checks the service calls one after another: the JSON request that each sends, and what its
 * listener or return value makes of a scripted answer. Most tests hand Check a table of exchanges;
 * it runs the operation, compares the request, delivers the answer and compares the text that Hear
 * and Note gathered in mHeard. Getters that return at once read mNative->synchronousAnswer, which
 * has to be set beforehand. Calls with random keys, several answers or purely local work are
 * tested outside the tables.
 */
#include <fmt/format.h>

#include "engine/gfx/bitmap.h"
#include "engine/io/files.h"
#include "platform/quib/analytics.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/chat/chat.h"
#include "platform/quib/configuration.h"
#include "platform/quib/device/installation.h"
#include "platform/quib/device/platform_helper.h"
#include "platform/quib/logger.h"
#include "platform/quib/promotion.h"
#include "platform/quib/push.h"
#include "platform/quib/social/data_store.h"
#include "platform/quib/social/game_services.h"
#include "platform/quib/social/match_making.h"
#include "platform/quib/social/social.h"
#include "support/services/scripted_native.h"

namespace quillmere::quib {
namespace {

using Provider = AuthV4::ProviderType;

class QuibServices : public test::ScriptedNativeTest {
protected:
    /// An operation, what it must send, an answer, and the JSON form of what its listener hears.
    struct Exchange {
        // Runs the call under test. A getter passes its return value to Note right here, so it has
        // something heard without any answer.
        std::function<void()> operation;
        std::string request;
        // The empty defaults let a row stop after the request, for calls that have no listener or
        // whose answer is of no interest.
        std::string answer{};
        std::string heard{};
    };

    // The second call stands for a loaded scene. Without it AuthV4::setup would be refused and
    // send nothing.
    QuibServices() {
        QUIBOrlixPlugin::InitPlugin();
        QUIBOrlixPlugin::OnAfterSceneLoad();
    }

    template <class T>
    void Note(const T& value) {
        // An empty optional is noted as "none", while a value that prints as JSON null, such as an
        // empty list, is noted as "null"; the expected texts rely on the difference. The cast to
        // void gives both branches of the conditional the same type.
        if constexpr (Optional<T>) {
            value ? Note(*value) : void(mHeard += " none");
        } else {
            mHeard += " " + ToJson(value).Print();
        }
    }

    // Assigning starts the text afresh, so a second call would replace the first and not add to
    // it. The values follow in parameter order: a success with false and "d" reads as: ok false
    // "d".
    auto Hear() {
        return [this](const ResultAPI& result, const auto&... values) {
            mHeard = result.isSuccess() ? "ok" : "failed";
            (Note(values), ...);
        };
    }

    // Clears mHeard before each row, so that no row sees the text of the one before. The request
    // is compared before the answer goes out, and a row without an answer expects only what the
    // operation noted itself, often nothing.
    void Check(std::initializer_list<Exchange> exchanges) {
        for (const Exchange& exchange : exchanges) {
            mHeard.clear();
            exchange.operation();
            EXPECT_EQ(Sent(), exchange.request);
            if (!exchange.answer.empty()) Answer(exchange.answer);
            EXPECT_EQ(mHeard, exchange.heard) << exchange.request;
        }
    }

    std::string mHeard;
};

// clang-format off

TEST_F(QuibServices, Authentication) {
    // The values of a conflict view are sent as text whatever their type was: the number 3 goes
    // out as "3", while the player id 7 stays a number.
    AuthV4::Helper::ConflictSingleViewInfo view(7);
    view.setValue("Level", 3);
    view.setValue("Name", "Wren");
    // Player ids go out as text but come back as numbers, and 20000000012 needs more than 32 bits.
    // An empty id list is sent as null. Provider names must match in case: "google" and "2" both
    // fall back to GUEST. An empty conflictPlayer object means no conflict and is heard as none.
    // Passing a listener to achievementsIncrement changes the name of the id's key from
    // achievementId to incrementalAchievementId.
    Check({
        {[&] { AuthV4::setup(Hear()); }, "AuthV4.setup {}",
         R"({"did":"d","providerTypeList":["GOOGLE","google","2"]})",
         R"(ok false "d" ["GOOGLE","GUEST","GUEST"])"},
        {[&] { AuthV4::getProfile({12, 34}, Hear()); },
         R"(AuthV4.getProfile {"playerIdList":["12","34"]})",
         R"({"profileInfoList":[{"playerId":20000000012,"playerName":"A"}]})",
         R"(ok [{"playerId":20000000012,"playerName":"A","playerImageUrl":""}])"},
        {[&] { AuthV4::getProfile({}, Hear()); }, R"(AuthV4.getProfile {"playerIdList":null})",
         R"({"resultAPI":null})", "failed null"},
        {[&] { AuthV4::connect(Provider::GOOGLE, Hear()); },
         R"(AuthV4.connect {"providerType":"GOOGLE"})",
         R"({"conflictPlayer":{},"playerInfo":{"playerId":1}})", "ok none"},
        {[&] { AuthV4::getProviderFriendsList(Provider::VK, Hear()); },
         R"(AuthV4.getProviderFriendsList {"providerType":"VK"})",
         R"({"providerType":"VK","providerUserIdList":{"b":2,"a":1}})", R"(ok "VK" {"b":2,"a":1})"},
        {[&] { AuthV4::Helper::showConflict(view, Hear()); },
         R"(AuthV4Helper.showConflict {"playerData":{"player_id":7,)"
         R"("game_data":{"Level":"3","Name":"Wren"}}})", "{}", "ok none"},
        {[&] { AuthV4::Helper::achievementsIncrement("a", 2); },
         R"(AuthV4Helper.achievementsIncrement {"achievementId":"a","value":2})"},
        {[&] { AuthV4::Helper::achievementsIncrement("a", 2, Hear()); },
         R"(AuthV4Helper.achievementsIncrement {"incrementalAchievementId":"a","value":2})"},
    });
}

TEST_F(QuibServices, ThePlayerKeepsItsProvidersInOrderAndNeverPrintsItsTokens) {
    // An empty record stands for no player at all and gives an empty optional.
    mNative->synchronousAnswer = R"({"getPlayerInfo":{}})";
    EXPECT_FALSE(AuthV4::getPlayerInfo());

    // The keys "x" and "y" are ignored: providers are filed under their providerType, 9 and then
    // 55. The custom providers arrive as a list and are filed under their providerName.
    mNative->synchronousAnswer = R"({"getPlayerInfo":{"playerId":7,"accessToken":"secret1",
        "playerToken":"secret2","providerInfoData":{"x":{"providerType":9},"y":{"providerType":55}},
        "customProviderInfoData":[{"providerName":"own","providerUserId":"u"}]}})";
    const auto player = AuthV4::getPlayerInfo().value();
    // The token can be read from its field but must stay out of the printed text, where both
    // tokens would show up as "secret".
    EXPECT_EQ(player.playerToken, "secret2");
    EXPECT_THAT(player.providerInfoData.Keys(), testing::ElementsAre(Provider{9}, Provider{55}));
    EXPECT_EQ(player.customProviderInfoData.at("own").providerUserId, "u");
    EXPECT_THAT(ToText(player), testing::HasSubstr("playerId = 7"));
    EXPECT_THAT(ToText(player), testing::Not(testing::HasSubstr("secret")));
}

TEST_F(QuibServices, ConfigurationAndLog) {
    using namespace Configuration;
    // One answer serves all the getters in this test; each picks out its own key.
    mNative->synchronousAnswer = R"({"setGameLanguage":"ko","getZone":"real",
        "quibThemeType":"QUIBDARK","getPermissions":{"a":1},"data":{"commons":[{"title":"T"}]}})";
    // A setter returns what the native side reports, so setting "en" gives "ko". The zone "real"
    // is not recognised and reads as SANDBOX, while the theme matches in spite of its capitals.
    // Permissions come back as JSON text, not as an object. The log message is escaped twice: the
    // tab and the non-ASCII characters first become escapes, the emoji as the surrogate pair d83d
    // de00, and the JSON writer then doubles their backslashes.
    Check({
        {[&] { Note(setGameLanguage("en")); },
         R"(Configuration.setGameLanguage {"setGameLanguage":"en"})", "", R"( "ko")"},
        {[&] { setQuibCertificationKey("k"); },
         R"(Configuration.setQuibCertificationKey {"appKey":"k"})"},
        {[&] { Note(getZone()); }, "Configuration.getZone {}", "", R"( "SANDBOX")"},
        {[&] { Note(getQuibTheme()); }, "Configuration.getQuibTheme {}", "", R"( "quibDark")"},
        {[&] { Note(getPermissions()); }, "Configuration.getPermissions {}", "", R"( "{\"a\":1}")"},
        {[&] { Note(getPermissionViewData(QUIBLanguage::QUIBLanguageZHT).commons.at(0)); },
         R"(Configuration.getPermissionViewData {"language":"zh-hant"})", "",
         R"( {"title":"T","contents":"","nativePermissionName":"","permissionCategory":"Other"})"},
        {[&] { getMetaData("k", true, Hear()); },
         R"(Configuration.getMetaData {"key":"k","forceReload":true})", R"({"value":"v"})",
         R"(ok "v")"},
        {[&] { Logger::log("a\té😀"); },
         R"(Logger.log {"tag":"","level":"L","msg":"a\\t\\u00e9\\ud83d\\ude00"})"},
        {[&] { Logger::setLogFilter({.coreLog = LogType::Warning, .serviceLog = LogType::None}); },
         R"(Logger.setLogFilter {"logFilter":{"coreLog":"Warning","serviceLog":"None"}})"},
    });
}

TEST_F(QuibServices, GettersReadTheirOwnKeyOrGiveTheirDefault) {
    using namespace Configuration;
    // Reads nine settings as text, so that one list can be compared before and after an answer is
    // scripted.
    const auto read = [] {
        return std::vector<std::string>{
            std::to_string(getHttpConnectTimeout()), std::to_string(getHttpReadTimeout()),
            std::to_string(getMaxGameLogSize()),     std::to_string(getChatConnectionTimeout()),
            std::to_string(getAnalyticsSendLimit()), getAppId(),
            ToText(getUseLog()),                     ToText(getQuibTheme()),
            ToText(Promotion::getOfferwallState())};
    };
    // Nothing is scripted yet, so each getter gives its own default; for the chat timeout that is
    // -1.
    EXPECT_THAT(read(), testing::ElementsAre("10", "15", "50", "-1", "0", "", "False",
                                             "quibLight", "UNKNOWN"));
    // The numbers 3 to 7 all differ, so a getter that read its neighbour's key would be noticed.
    // The theme and the offerwall state are stored under keys that do not repeat the getter's
    // name.
    mNative->synchronousAnswer = R"({"getHttpConnectTimeout":3,"getHttpReadTimeout":4,
        "getMaxGameLogSize":5,"getChatConnectionTimeout":6,"getAnalyticsSendLimit":7,
        "getAppId":"app","getUseLog":true,"quibThemeType":"quibDark","offerwallState":"disabled"})";
    EXPECT_THAT(read(), testing::ElementsAre("3", "4", "5", "6", "7", "app", "True", "quibDark",
                                             "DISABLED"));
}

TEST_F(QuibServices, Promotions) {
    using namespace Promotion;
    // The text "NULL" in interworkData is read as empty. Names are not matched alike everywhere: a
    // badge target of "news" falls back to CUSTOMBOARD, while "promotion_view" is accepted as
    // PROMOTION_VIEW. An event state may come as a number in text, here "3" for BEGIN. The QR code
    // is hex that is turned into bytes and printed back in lower case, 0aFF as 0aff. An absent
    // argument of showNews is left out of the request, whereas its empty list is sent as null.
    Check({
        {[&] { getBannerInfo(PromotionCampaignType::ALL, PromotionBannerType::ROLLING, Hear()); },
         R"(Promotion.getBannerInfo {"campaignType":"all","bannerType":"rolling"})",
         R"({"bannerInfoList":[{"pid":4,"interworkData":"NULL"}]})",
         R"(ok [{"pid":4,"utcStartDate":0,"utcEndDate":0,"interworkData":""}])"},
        {[&] { getBadgeInfo(Hear()); }, "Promotion.getBadgeInfo {}",
         R"({"badgeInfoList":[{"target":"NEWS"},{"target":"news"}]})",
         R"(ok [{"target":"NEWS"},{"target":"CUSTOMBOARD"}])"},
        {[&] { getAppInvitationData(Hear()); }, "Promotion.getAppInvitationData {}",
         R"({"appInvitationData":{"qrcode":"0aFF"}})",
         R"(ok {"qrcode":"0aff","eachCampaignList":null,"stageCampaignList":null})"},
        {[&] { setEngagementListener(Hear()); }, "Promotion.setEngagementHandler {}",
         R"({"engagementEventType":"promotion_view","engagementEventState":"3","param":{"a":1}})",
         R"(ok "PROMOTION_VIEW" "BEGIN" {"a":1})"},
        {[&] { showNews(std::nullopt, {}, {}); }, R"(Promotion.showNews {"giftPidList":null})"},
    });
}

TEST_F(QuibServices, NotificationsAndAnalytics) {
    LocalPush push{5, "T", "M", 3600};
    // The colour is held as JSON text but sent as a nested object, not as a quoted string.
    push.icon_color = R"({"r":1})";
    AirbridgeSpecific airbridge;
    airbridge.SetSemanticValue(1.5);
    AnalyticsAttributes attributes;
    attributes.AddModuleSpecificAttributes(airbridge);
    attributes.AddCustomAttribute("text", "t");
    // A list, a null value and an empty name are all dropped, so "text" is the only custom
    // attribute left in the request below.
    attributes.AddCustomAttribute("list", JsonValue::Parse("[1]"));
    attributes.AddCustomAttribute("none", {});
    attributes.AddCustomAttribute("", 1);
    // A local push is sent with noticeID but read back from noticeId, so an answer holding both
    // gives 2. Remote push settings come from the answer and not from the request: an empty answer
    // turns the agreed notice into false. Consent settings travel as a JSON document inside a
    // string. Asking for the consent form only if required is the same call with checkCmp added.
    Check({
        {[&] { Push::registerLocalPush(push, [&](auto&, auto& set) { Note(set.noticeId); }); },
         R"(Push.registerLocalPush {"localPush":{"after":3600,"bucketsize":0,"buckettype":0,)"
         R"("icon_color":{"r":1},"msg":"M","noticeID":5,"title":"T"}})",
         R"({"localPush":{"noticeID":1,"noticeId":2}})", " 2"},
        {[&] { Push::setRemotePush({true, false}, Hear()); },
         R"(Push.setRemotePush {"remotePush":{"isAgreeNotice":true,"isAgreeNight":false}})", "{}",
         R"(ok {"isAgreeNotice":false,"isAgreeNight":false})"},
        {[&] { Push::unregisterLocalPushes({3, 4}); },
         R"(Push.unregisterLocalPushes {"noticeIDs":["3","4"]})"},
        {[&] { Analytics::sendEventWithAttributes("e", attributes); },
         R"(Analytics.sendEventWithAttributes {"eventName":"e","attributes":{)"
         R"("moduleSpecificAttributes":{"airbridge":{"semanticAttributes":{"value":1.5}}},)"
         R"("customAttributes":{"text":"t"}}})"},
        {[&] { Analytics::setConsent("p", {{"ad_storage", "denied"}}); },
         R"(Analytics.setConsent {"providerName":"p","settings":"{\"ad_storage\":\"denied\"}"})"},
        {[&] { Analytics::showConsentModeIfRequire(Hear()); },
         R"(Analytics.showConsentModeIfRequire {"checkCmp":true})", "{}", "ok null"},
        {[&] { Analytics::showConsentMode(Hear()); }, "Analytics.showConsentMode {}",
         R"({"statusList":[{"providerName":"p","consentDate":5}]})",
         R"(ok [{"providerName":"p","consentForDataUsage":"","consentForPersonalization":"",)"
         R"("consentDate":5,"expiredDate":0}])"},
        {[&] {
             // Fields left out of the initialisers keep their defaults, and the request still
             // carries them as empty strings.
             Analytics::ConsentMode mode{.title = "t"};
             mode.formList.push_back({.providerName = "p", .retentionPeriod = 30});
             // An empty listener is accepted; the request goes out all the same.
             Analytics::showConsentMode(mode, {});
         },
         R"(Analytics.showConsentMode {"consentMode":{"title":"t","companyName":"",)"
         R"("privacyPolicy":"","formList":[{"providerName":"p","retentionPeriod":30,)"
         R"("dataUsageTitle":"","dataUsageDescription":"","personalizationTitle":"",)"
         R"("personalizationDescription":""}]}})"},
        {[&] { Analytics::setEnableTracker(std::string("adjust"), false); },
         R"(Analytics.setEnableTrackerWithName {"name":"adjust","isEnable":false})"},
    });
}

TEST_F(QuibServices, ChatRequests) {
    // Chat parameters are packed as JSON text inside the request, hence the second layer of
    // quotes. Channel ids are kept as the JSON text of each element, so "a" keeps its quotes and 5
    // becomes "5". A channel type of 9 has no name and is left out, and the unknown reaction
    // "Love" is heard as None.
    Check({
        {[&] { Chat::getChannels(GetChannelsParams{}, Hear()); },
         R"(Chat.getChannels {"params":"{\"type\":\"NONE\",\"sort\":\"None\",)"
         R"(\"pageSize\":10,\"pageNumber\":1}"})", "{}", "ok null none"},
        {[&] { Chat::reconnect(Hear()); }, "Chat.reconnect {}", R"({"channelIds":["a",5]})",
         R"(ok ["\"a\"","5"] null)"},
        {[&] { Chat::translate(std::nullopt, Hear()); }, "Chat.translate {}",
         R"({"translations":{"ko":"안녕"}})", R"(ok {"ko":"안녕"})"},
        {[&] { Channel{.type = ChannelType{9}}.addReaction("m", ReactionType::Like, Hear()); },
         R"(Chat.ChannelAddReaction {"channel":"{\"memberCount\":0,\"maxMemberCount\":0,)"
         R"(\"regTimeMillis\":0,\"chatHistoryAllowed\":false}","messageId":"m","type":"Like"})",
         R"({"type":"Love"})", R"(ok "None")"},
    });

    // Kept out of the table because the key is new for each message and cannot be written down in
    // advance. The message is matched to its answer by this key of 32 hex digits and carries no
    // handler number.
    Chat::sendMessage(ChannelSendMessageParams{"c", "hi"}, Hear());
    EXPECT_FALSE(LastRequest().contains("handler"));
    EXPECT_THAT(LastRequest().value("uniqueKey", ""), testing::MatchesRegex("[0-9a-f]{32}"));
    Answer();
    // The listener hears the channel and the text that were sent. Emptying mHeard here makes a
    // second call visible below.
    EXPECT_EQ(std::exchange(mHeard, ""), R"(ok {"channelId":"c","message":"hi"})");
    // The key was used up by the first answer, so a repeated one reaches nobody.
    Answer();
    EXPECT_EQ(mHeard, "");
}

// A record, and a map that travels as an object, are written as an object even when empty.
TEST_F(QuibServices, EmptyRecordsAndObjectMapsAreSentAsObjects) {
    // This differs from an empty list, which other requests send as null.
    Check({
        {[&] { Chat::enterChannel(EnterChannelParams{}, Hear()); },
         R"(Chat.enterChannel {"params":"{}"})"},
        {[&] { DataStore::set(DataStore::Data{}, {}); }, R"(DataStore.set {"data":"{}"})"},
    });
    EXPECT_EQ(TranslationData{}.TOJSON().Print(), "{}");
}

TEST_F(QuibServices, ChatEventsReachTheirHolderUntilItIsRemoved) {
    const auto holder = std::make_shared<ChannelHandler>();
    // The callback removes its own registration while it runs, so delivery must cope with the
    // holder leaving the table in the middle of an event. The test keeps a reference of its own in
    // holder.
    holder->OnChannelMessage = [&](const ChannelMessage& message) {
        Note(message.mentionedPlayerIds);
        Note(message.reactions);
        Chat::removeChannelHandler("k");
    };
    Chat::addChannelHandler("k", holder);
    // Kept because removing the handler sends another request, after which LastRequest would no
    // longer be the one that registered the handler.
    const engine::Json added = LastRequest();
    const char* const event = R"({"event":"onChannelMessage","message":{
        "mentionedPlayerIds":[1,"x",2],"reactions":{"Like":[1,2],"Heart":[3]}}})";

    // No callback is set for this event, so it has to pass without effect and leave the
    // registration in place.
    AnswerTo(added, R"({"event":"onAddReaction"})");
    AnswerTo(added, event);
    // The same event again finds the holder gone: nothing more is heard and a message is logged.
    AnswerTo(added, event);
    // Entries that do not fit are skipped one by one: "x" is not a number, and Heart is not a
    // known reaction. The rest of the message is still delivered.
    EXPECT_EQ(mHeard, R"( [1,2] {"Like":[1,2]})");
    EXPECT_EQ(Sent(), R"(Chat.removeChannelListener {"uniqueKey":"k"})");
    EXPECT_TRUE(WasLogged("handleEventForChannelHandler channelHandler not exist"));

    Chat::removeUserHandler("k");
    // Removing a key that was never added only logs. The two requests counted below are the adding
    // and the removing of the channel handler.
    EXPECT_TRUE(WasLogged("removeUserHandler uniqueKey not exist. k"));
    EXPECT_EQ(mNative->requests.size(), 2u);
}

TEST_F(QuibServices, Matching) {
    using namespace MatchMaking;
    // Joins the text of both lists, players first, so one string shows which of them was filled.
    const auto hearLists = [&](const ResultAPI&, const MatchMakingData& data) {
        mHeard = ToText(data.matchingPlayerInfoList) + ToText(data.matchingTeamInfoList);
    };
    const auto status = [&] { getRequestingStatus(7, hearLists); };
    const std::string request = R"(MatchMaking.getRequestingStatus {"matchId":7})";
    // The team list is read only when the answer has no player list. In the second row the player
    // list is present though empty, so the team beside it is ignored and both lists print as
    // empty. A team without an index gets -1. For a group update, the absent extra data is left
    // out of the request, and fields missing from the answer print as 0, empty or unknown.
    Check({
        {status, request, R"({"matchMakingData":{"matchingTeamInfoList":[{}]}})",
         "{  }{  { teamIndex = -1, playerInfos = {  } }\n }"},
        {status, request,
         R"({"matchMakingData":{"matchingPlayerInfoList":[],"matchingTeamInfoList":[{}]}})",
         "{  }{  }"},
        {[&] { updateGroupUser(7, true, 100, std::nullopt,
                               [&](auto&, auto& group) { mHeard = group.toString(); }); },
         R"(MatchMaking.updateGroupUser {"matchId":7,"ready":true,"point":100})",
         R"({"matchMakingGroupData":{"groupCode":"g","memberInfoList":[{"ready":true}]}})",
         "MatchMakingGroupData { groupCode = g, ownerPlayerId = 0, requestGameIndex = 0, "
         "requestMatchId = 0, requestStatus = , requestTimeUtc = , matchingStatus = , "
         "matchingId = , matchingType = unknown, memberInfoList = {  { playerId = 0, "
         "ready = True, point = 0, extraData =  }\n }, matchingTeamInfoList = {  } }\n"},
    });
}

TEST_F(QuibServices, DeviceStoreAndSocial) {
    PlatformShare share;
    share.setSharetype(PlatformShare::ShareType::TEXT);
    share.setText("first");
    // The text can be set once. The refused second call must leave the first text in place, as the
    // share request below confirms.
    EXPECT_THROW(share.setText("second"), std::invalid_argument);
    const auto browser = InAppBrowserParam::Builder("u").setUrlBarHiding(true).build();
    // A share is answered under the method shareText and still reaches the listener of share. The
    // users' data is a JSON document inside a string: keys that are not numbers, such as "id", are
    // dropped, as is the list under "4", while true becomes "True" and 2.5 becomes "2.5". The
    // Google fields are base64, so "aGk=" is heard as "hi" and the malformed "%" as empty text.
    // That answer fails because both of its codes are negative. A profile list holding one empty
    // record is heard as none.
    Check({
        {[&] { PlatformHelper::share(share, Hear()); },
         R"(PlatformHelper.share {"shareType":1,"shareText":"first","shareMedia":null})",
         R"({"method":"shareText"})", "ok"},
        {[&] { PlatformHelper::requestUserPermissions({}, Hear()); },
         R"(PlatformHelper.requestUserPermissions {"requests":null})", R"({"granted":["camera"]})",
         R"(ok ["\"camera\""] null)"},
        {[&] { PlatformHelper::showInAppBrowser(browser, {}); },
         R"(PlatformHelper.showInAppBrowser {"param":"{\"url\":\"u\",\"urlBarHiding\":true,)"
         R"(\"autoRedirectToExternalBrowser\":false}"})"},
        {[&] { DataStore::set({{"a", "1"}}, {}); }, R"(DataStore.set {"data":"{\"a\":\"1\"}"})"},
        {[&] { DataStore::getUsersData("k", Hear()); }, R"(DataStore.getUsersData {"key":"k"})",
         R"({"usersData":"{\"1\":\"x\",\"2\":true,\"3\":2.5,\"4\":[],\"id\":\"y\"}"})",
         R"(ok none {"1":"x","2":"True","3":"2.5"})"},
        // The bridge delivers no answer of this class.
        {[&] { ProviderApple::loadAchievements(Hear()); }, "ProviderApple.loadAchievements {}",
         R"({"achievementList":[{"identifier":"a"}]})", ""},
        {[&] { ProviderGoogle::getGooglePlayerId(Hear()); }, "ProviderGoogle.getGooglePlayerId {}",
         R"({"errorCode":-5,"code":-1,"googlePlayerId":"aGk=","authCode":"%"})",
         R"(failed "hi" "")"},
        {[&] { SocialV4::showCommunity(SocialV4::ProviderType::QUIB, Hear()); },
         R"(SocialV4.showCommunity {"providerType":"QUIB"})", "{}", "ok"},
        {[&] { SocialQuib::setMyProfile("c", Hear()); }, R"(SocialQuib.setMyProfile {"comment":"c"})",
         R"({"profileList":[{}]})", "ok none"},
        {[&] { SocialFacebook::showInvitationDialog({.message = "m"}, Hear()); },
         R"(SocialFacebook.showInvitationDialog {"inviteContents":{"recipients":null,)"
         R"("message":"m"}})", R"({"invitedUserList":["a"]})", R"(ok ["a"])"},
    });
}

// clang-format on

TEST_F(QuibServices, AnAnswerHandedToTheAppleServiceItselfReachesItsListener) {
    ProviderApple::loadAchievements(Hear());
    // Goes around the bridge, so the answer has to be complete: class, method, result and the
    // handler number of the request just sent. Doubled braces are literal ones for fmt, and the
    // single pair takes that number.
    const JsonValue answer = JsonValue::Parse(fmt::format(
        R"({{"class":"ProviderApple","method":"loadAchievements","handler":{},)"
        R"("resultAPI":{{"errorCode":0,"code":0}},"achievementList":[{{"identifier":"a"}}]}})",
        LastRequest()["handler"].get<int>()));
    ProviderApple::executeEngine(answer);
    // Fields that the achievement did not carry are filled with an empty percentage and false.
    EXPECT_EQ(mHeard, R"(ok [{"identifier":"a","percent":"","completed":false}])");
}

// The GUID uses the first 16 bytes of the digest and reverses the bytes within its first three
// groups: da39a3ee becomes eea339da, 5e6b becomes 6b5e and 4b0d becomes 0d4b. The last eight bytes
// keep their order.
TEST_F(QuibServices, LocalOperations) {
    // SHA-1 of nothing is da39a3ee5e6b4b0d3255bfef95601890afd80709.
    EXPECT_EQ(QuibOrlixProjectID::GenerateGUIDFromString(""),
              "eea339da-6b5e-0d4b-3255-bfef95601890");
    // Each pair of hex digits makes one byte and either case is accepted, so four digits give two
    // bytes. An odd digit has no partner and throws.
    EXPECT_EQ(PlatformHelper::StringToByteArray("0aFF"), "\x0a\xff");
    EXPECT_THROW(PlatformHelper::StringToByteArray("0aF"), std::invalid_argument);

    AirbridgeSpecific airbridge;
    // An attribute without a name is dropped, but the semanticAttributes object is still written,
    // only empty.
    airbridge.AddSemanticAttribute("", 1);
    EXPECT_EQ(airbridge.ToString(), R"({"semanticAttributes":{}})");

    // Saves an image and reads it back from the returned path. Its sides differ, 3 by 2, so a
    // width of 3 also shows that they were not swapped.
    const std::string path = PlatformHelper::saveQrcodeToPng(engine::EncodePng({3, 2}));
    EXPECT_THAT(path, testing::EndsWith("/ShareImage.png"));
    EXPECT_EQ(engine::DecodeImage(engine::ReadFile(path)).width, 3);
}

}  // namespace
}  // namespace quillmere::quib
