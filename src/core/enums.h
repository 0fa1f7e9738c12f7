/*
 * Gives the modules one vocabulary of named and numbered choices. A member without a number of its
 * own is one more than the member before it, so an insertion in such a run shifts all that follow.
 * Each enumeration numbers its members for itself, and the same word often has another number
 * elsewhere, so convert between two of them member by member and not with a cast. Zero is an empty
 * value in some, a real choice in others and no member at all in a few. The alias at the end makes
 * them reachable as quillmere::Enums.
 */
#pragma once

#include "engine/base/enum_names.h"

/// Enumerations shared across the game. Many travel by member name (to the
/// server, in story scripts, as asset names), so the spellings are fixed, the
/// odd ones too.
namespace quillmere::core::Enums {

// Scenes, screens and lobby

/// A member's name is the name of the scene.
QM_ENUM(Scene, None = 0, Scene_Base = 1, Scene_Intro = 2, Scene_Main = 3, Scene_Story = 4,
        Scene_Game = 5, Scene_Logo = 6, Scene_Collection = 7, Scene_DressRoom = 8,
        Scene_TitleRecomm = 9);

/// The curtain shown while scenes change.
QM_ENUM(SceneAniType, FadeInOut = 0, Slide = 1, None = 2);

// The value is one below the number that the name spells: one is 0, two is 1.
QM_ENUM(ButtonType, one = 0, two = 1);

/// Where the load of a title leads.
QM_ENUM(MoveType, None = 0, Closet = 1, Story = 2, QA = 3);

// Has no member for "no page"; 0 is already Event.
QM_ENUM(MainTapPage, Event = 0, Total = 1, Romance = 2, Drama = 3);

// NON is the only negative member, so the pages proper count from 0.
QM_ENUM(LobbyPage, NON = -1, HOME = 0, CATEGOTY = 1, MYPAGE = 2);

// NONE takes 0, so the lists themselves start at 1.
QM_ENUM(LobbyListType, NONE = 0, Favorite = 1, Recent = 2);

QM_ENUM(MainGroupType, BANNER = 0, THUMBNAIL = 1);

/// Layouts of the lobby's thumbnail groups.
QM_ENUM(DisplayType, CIRCLE = 0, RANKING = 1, SQUARE = 2, POSTER = 3, POSTER_SUMMARY = 4,
        RECENTLY = 5, SQUARE_GRID = 6, POSTER_GRID = 7);

// Numbered apart from DisplayType: 1 is NEW_IMAGE here and RANKING there.
QM_ENUM(DisplayTypeOld, THUMB = 0, NEW_IMAGE = 1);

// The numbers do not follow size: BIG_GROUP is 2, SMALL 3 and MIDDLE_GROUP 4.
QM_ENUM(BannerImageType, NONE = 0, EVENT_BANNER = 1, BIG_GROUP = 2, SMALL = 3, MIDDLE_GROUP = 4);

// The links fill 1 to 6 without a gap, and 0 stands for no link.
QM_ENUM(BannerType, NONE = 0, LINK_TO_NOTICE = 1, LINK_TO_TITLE = 2, LINK_TO_URL = 3,
        LINK_TO_PACKAGE = 4, LINK_TO_SHOP = 5, LINK_TO_EVENT = 6);

// Agrees with DisplayType on 1, the ranking, but 2 is Summary here and SQUARE there.
QM_ENUM(SummaryType, None = 0, Ranking = 1, Summary = 2, NewSummary = 3);

// RECENTLY is 2 here and 5 in DisplayType.
QM_ENUM(TitleLabelType, NONE = 0, RESERVATION = 1, RECENTLY = 2, HOT = 3);

// PopupPort::OpenShopPopup takes one of these as its tab. There is no unset value, since 0 is
// PACKAGE.
QM_ENUM(ShopTap, PACKAGE = 0, GEM = 1);

// Only the first member has a number and the rest count on from it, so a value is one less than
// the number in its name: Tutorial001 is 0 and Tutorial020 is 19. New members belong at the end to
// keep that.
QM_ENUM(TutorialIds, Tutorial001 = 0, Tutorial002, Tutorial003, Tutorial004, Tutorial005,
        Tutorial006, Tutorial007, Tutorial008, Tutorial009, Tutorial010, Tutorial011, Tutorial012,
        Tutorial013, Tutorial014, Tutorial015, Tutorial016, Tutorial017, Tutorial018, Tutorial019,
        Tutorial020);

QM_ENUM(LoginLocation, LOGIN_SCENE = 0, OPTION_POPUP = 1);

// The values rise from ALL to ADULT, an order to keep wherever ratings are compared by number.
QM_ENUM(ViewRating, ALL = 0, OLD12 = 1, OLD15 = 2, ADULT = 3);

// Goods, prices and rewards

QM_ENUM(GoodsType, gem = 0, free_gem = 1, roulette = 2, roulette_ticket = 3, story_ticket = 4,
        dress_ticket = 5);

// GEM is 1 here and in PayType, 2 in ItemPriceType and 0 in RouletteRewardType, so the bare number
// says nothing without its enumeration.
QM_ENUM(WealthType, TOKEN = 0, GEM = 1);

// Parts from WealthType at 0, which is CASH here and TOKEN there.
QM_ENUM(PayType, CASH = 0, GEM = 1);

// UNKNOWN holds 0, so a zeroed value is not mistaken for a price in ENERGY.
QM_ENUM(ItemPriceType, UNKNOWN = 0, ENERGY = 1, GEM = 2);

// Reserves 0 for UNKNOWN, as ItemPriceType does.
QM_ENUM(ItemType, UNKNOWN = 0, CHOICE = 1, DRESS = 2);

// Has no empty member: 0 is already a buff, so "no buff" has to be expressed in another way.
QM_ENUM(BuffType, ATTENDANCE_REWARD_ADDRATIO = 0, CHOICE_DISCOUNT = 1);

// GOOD (2) and GOODS (9) are separate members one letter apart; a test for one does not catch the
// other.
QM_ENUM(RewardType, NONE = 0, PACKAGE = 1, GOOD = 2, ACTION = 3, DRESS_ROOM = 4, COLLECTION = 5,
        DATE = 6, SPINOFF = 7, HINT = 8, GOODS = 9);

// Shares words with RewardType but not numbers: Collection, Date, Spinoff and Hint are 4 to 7 here
// and 5 to 8 there.
QM_ENUM(ItemIconType, Gift = 0, Package = 1, Gem = 2, Dress = 3, Collection = 4, Date = 5,
        Spinoff = 6, Hint = 7);

// ALL is 1 here, while SubscribeShopType has it at 0.
QM_ENUM(GiftReceiveType, SINGLE = 0, ALL = 1);

// The first four members match PremiumRewardTypeGoods in name and number; NEXT_CHANCE has no
// counterpart there.
QM_ENUM(RouletteRewardType, GEM = 0, FREE_GEM = 1, TOKEN = 2, ENERGY = 3, NEXT_CHANCE = 4);

QM_ENUM(PremiumPeriodType, LIMITED = 0, UNLIMITED = 1);

// The two enumerations that follow both restart at 0, so a detail number needs its kind beside it:
// 1 is FREE_GEM among the goods and TITLE_POSSESSION among the drama rewards.
QM_ENUM(PremiumRewardType, GOOD = 0, DRAMA = 1);

QM_ENUM(PremiumRewardTypeGoods, GEM = 0, FREE_GEM = 1, TOKEN = 2, ENERGY = 3);

QM_ENUM(PremiumRewardTypeDrama, TITLE_RENTAL = 0, TITLE_POSSESSION = 1, DRESS = 2);

// USE is 1 here but 0 in HintVideoType and VideoADType.
QM_ENUM(GemHistoryType, CHARGE = 0, USE = 1);

QM_ENUM(GemHistoryChargeType, ATTENDANCE = 0, GIFT = 1, ROULETTE = 2, SHOP = 3);

QM_ENUM(SubscribeShopType, ALL = 0, Recieve = 1, Buy = 2);

// Names the single number 3; any other value, 0 included, matches no member.
QM_ENUM(ContentMainType, Product = 3);

QM_ENUM(MissionRewardState, Normal = 0, Get = 1, Complete = 2);

// Starts at 1, so a zeroed value matches no member.
QM_ENUM(MissionEventType, FreeCharging = 1, Connecting = 2);

// Has the names and numbers of VideoADType but is a type of its own, so one does not pass for the
// other without a cast.
QM_ENUM(HintVideoType, USE = 0, VIEW = 1);

// The reverse of ActionType and LikeApiType, where VIEW is 0.
QM_ENUM(VideoADType, USE = 0, VIEW = 1);

// Rental and possession each come as a pair, the single chapter first and ALL after it: 0 and 1,
// then 2 and 3.
QM_ENUM(BuyType, CHAPTER_RENTAL = 0, CHAPTER_ALL_RENTAL = 1, CHAPTER_POSS = 2, CHAPTER_ALL_POSS = 3,
        CHAPTER_PREVIEW = 4, SIDE_STORY = 5);

// POSSESSION is 1 here, while CHAPTER_POSS is 2 in BuyType.
QM_ENUM(TicketType, RENTAL = 0, POSSESSION = 1);

// JUMP is 2 here and 0 in StoryPlayType, so a cast to that type would turn NONE into JUMP.
QM_ENUM(TicketBuyCallBackType, NONE = 0, NOW = 1, JUMP = 2);

// Titles, chapters and story

/// OLD titles play in the classic player, NEW ones in the action engine.
QM_ENUM(TitleVersionFlag, OLD = 0, NEW = 1);

// Possession (3) comes before rental (4), the other way round from TicketType.
QM_ENUM(TitleFreeType, None = 0, FreeChapter = 1, WaitFree = 2, TitlePossession = 3,
        TitleRental = 4, ChapterRental = 5, Preview = 6);

// Does not follow TitleFreeType: 4 is PRIVIEW here and TitleRental there.
QM_ENUM(ChapterState, NONE = 0, FREE = 1, FREE_WAIT = 2, WAITING = 3, PRIVIEW = 4, RENTAL = 5,
        POSSESS = 6, OPEN_WAIT = 7);

QM_ENUM(ChapterProcess, BEFORE = 0, PROCESS = 1);

/// Sent to the server by name.
QM_ENUM(ChapterEndType, CHAPTER_END = 0, GET_ENDING = 1, TITLE_RESET = 2, CHAPTER_RESET = 3,
        SELECT_RESET = 4);

// CHAPTER comes first here, but ChapterEndType puts TITLE_RESET (2) before CHAPTER_RESET (3), so
// adding 2 to convert would swap them.
QM_ENUM(ResetType, CHAPTER = 0, TITLE = 1);

// CR (2) and CR_JUMP (5) are separate values; a test for CR alone misses CR_JUMP.
QM_ENUM(RentalType, TP = 0, TR = 1, CR = 2, PCR = 3, SCR = 4, CR_JUMP = 5, SCS = 6);

QM_ENUM(StoryType, MAIN = 0, SIDE = 1);

QM_ENUM(StoryPlayType, JUMP = 0, NOW = 1);

// Counts from 1, so 0 is no condition.
QM_ENUM(ConditionType, STORY = 1, DRESS = 2, FACTOR = 3, ROOT = 4, MISSION = 5, ENDDING = 6);

// Counts from 1 as well: MAIN is 1 here and 0 in StoryType.
QM_ENUM(ConditionStoryType, MAIN = 1, DATE = 2, SPINOFF = 3);

QM_ENUM(ChoiceType, NORMAL = 0, BRIDGE = 1);

/// Sent to the server by name.
QM_ENUM(ActionType, VIEW = 0, SAVE = 1, EDIT = 2);

QM_ENUM(SpeechType, Single = 0, Couple = 1, Summon = 2, Closet = 3);

// The members mirror each other around the middle: TAKE_ON (0) pairs with TAKE_OFF (3), and
// TAKE_ON_SET (1) with TAKE_OFF_SET (2).
QM_ENUM(DressEquipType, TAKE_ON = 0, TAKE_ON_SET = 1, TAKE_OFF_SET = 2, TAKE_OFF = 3,
        TAKE_ALL_OFF = 4);

// NONE is -1 because 0 is BASIC_COSTUME; a zeroed value therefore reads as a basic costume, not as
// none.
QM_ENUM(CostumeGroupType, NONE = -1, BASIC_COSTUME = 0, FREE_COSTUME = 1, STORY_FREE_COSTUME = 2,
        SALES_COSTUME = 3, STORY_PURCHASE_COSTUME = 4);

QM_ENUM(ReturnType, RETURN = 0, RESET = 1);

QM_ENUM(LikeApiType, VIEW = 0, LIKE = 1);

// Sur (1) and Surname (3) are two distinct members, as are Name (2) and Nickname (4).
QM_ENUM(eStoryCharacterNameType, None = 0, Sur = 1, Name = 2, Surname = 3, Nickname = 4);

QM_ENUM(eSoftMaskableMaterial, Default = 0, Holographic = 1);

// An inversed mask directly follows its plain form: 2 and 3, then 4 and 5.
QM_ENUM(FaderMaskType, none = 0, normal = 1, diagonal_horizontal = 2,
        diagonal_horizontal_inversed = 3, curtain = 4, curtain_inversed = 5);

/// Command codes of story script rows, then the main actions of the action
/// engine.
QM_ENUM(eStoryObjectType, A001 = 0, A002, A003, A004, A005, A006, A007, A008, A009, A010, A011,
        A012, A013, A014, A015, A016, A017, A018, A019, A020, A021, C001, C002, C004, C005, C006,
        C007, C008, C009, D001, E001, E003, E004, E005, E006, F001, F002, F003, G001, G002, G003,
        G004, M001, M002, M003, ETC_001, ETC_002, ETC_003, ETC_004, ETC_005, ETC_006, ETC_007,
        ETC_008, NONE = 899, MA_0, MA_1, MA_2, MA_3, MA_4, MA_5, MA_6, MA_7, MA_8, MA_9, MA_10,
        MA_11, MA_12, MA_13, MA_14, MA_15, MA_16, MA_17, MA_18, MA_19, MA_20, MA_21, MA_22, MA_23,
        MA_24, MA_25, MA_26, MA_27, MA_28, MA_29, MA_30, MA_31, MA_32, MA_33, MA_34, MA_35, MA_36,
        MA_37, MA_38, MA_39, MA_40, MA_41, MA_42, MA_43, MA_44);

/// A member's name is the name of the template that plays the command.
QM_ENUM(eStoryPrefabType, LeftLine = 0, RightLine, NarrationLine, ImageChoiceLine,
        BigImageChoiceLine, CallScreenLine, MessengerLine, TalkBoxLine, BackgroundPanel, CoverLine,
        CostumeSaleLine, TypingLine, ConcentratedLine, InputTextLine, TwirlLine, ShakeLine,
        EyeEffectLine, CenterCharacterLine, GoblinFireLine, PhoneCallLine, CharacterSelectionLine,
        CharacterCustomizeLine, InputNameLine, LoadXmlLine, EndLine, IllustLine,
        InteractionTimingLine, DecisiveChoicePanel, FullscreenEffectLine, OnScreenEffectLine,
        ParticleEffectLine, BlurNarrationLine, AlarmLine, MinicutLine, FirstPersonConversationLine,
        TextFxLine, InteractionExploreLine, InteractionTapLine, OmnibusLine, CustomTextBoxLine,
        ToastLine, PrefabAnimationControllerLine, RouteLine, Background_Controller, Dialog,
        Choice_Image, Choice_ExpandImage, Take_Illust, ScreenText, Cover_Episode, Narration_Blur,
        Take_Minicut, Effect_Text, Node_MainAction, SpeechBubble, Narration_Box, Choice_Controller,
        Narration_System, Phone_Messenger, Phone_CallScreen, Alarm_Icon, UserInfo_Name,
        Choice_InputText, Choice_Dress, ExplanatoryNotes, PlaceText, Shop_Ingame, Choice_Custom,
        Choice_CustomType, Alarm_Messenger);

// Content, data and sound

/// Kinds of downloaded data files.
QM_ENUM(ParsingType, INAPP_DATA = 0, TITLE_CHAPTER_DATA = 1, CHAPTER_RES_DATA = 2, PATCH_DATA = 3,
        DRESS_DATA = 4, DRESS_ITEM_DATA = 5, DRESS_ROOM_DATA = 6, DRESS_SET_DATA = 7,
        CURATION_DATA = 8);

// CURATION_DATA is 3 here and 8 in ParsingType, so the two lists do not convert by number.
QM_ENUM(ParsingType_Inro, SERVER_DATA = 0, BANNER_DATA = 1, SHOP_PROUECT_DATA = 2,
        CURATION_DATA = 3, EVENT_DATA = 4, TITLE_DATA = 5);

// Counts on from ui at 0 to common at 15; a member put in between would move the later ones.
QM_ENUM(AssetPathType, ui = 0, character, illust, storyprefab, storyprefab_mat, storyprefab_png,
        data, storyxml, bg, sound, particle, item, cover, minicut, storybundle, common);

QM_ENUM(TitleAssetBundleType, DETAIL = 0, INTRO = 1, ILLUST_THUMB = 2);

// Starts at 1, so 0 is no table.
QM_ENUM(Table, NetworkDescTable = 1, RouletteTable = 2);

// Boolean, string and integer keys are numbered apart, each from 0: information_check, storyBG and
// videoAdViewCount are all 0. Only the names tell them apart.
QM_ENUM(BoolDataKey, information_check = 0, story_line_ani = 1);

QM_ENUM(StringDataKey, storyBG = 0);

QM_ENUM(IntegerDataKey, videoAdViewCount = 0);

QM_ENUM(AudioCategory, music = 0, sound = 1, voice = 2);

/// A member's name is the name of a built-in clip; a name containing "_loop"
/// loops.
QM_ENUM(LocalSoundType, gotgem = 0, leftsidebar, platform_button, sound_bgm_platform_summer,
        sound_curation2_loop, star, roulette, button_closet, characterswap, turnover, storystart,
        sound_button_star2, weartheclothes, minibutton, stamp, collection_click, collection_buy,
        magnifier, shutter, sound_bgm_title_suggestion, character_jem1, character_jem2);

// The value is one less than the number in the name: title1 is 0 and title25 is 24.
QM_ENUM(TitleType, title1 = 0, title2, title3, title4, title5, title6, title7, title8, title9,
        title10, title11, title12, title13, title14, title15, title16, title17, title18, title19,
        title20, title21, title22, title23, title24, title25);

// Platform, server and social

/// The "status" of a server answer.
QM_ENUM(NetworkDescTableType, CANCEL = -3, ATTACK = -2, ERROR = -1, OK = 1, NO_EXIST_PARAM = 100,
        NO_EXIST_USER = 101, INSUFFICIENT_ID_LENGTH = 102, NO_EXIST_SESSION_ID = 103,
        NO_RESPONSE_FROM_API = 104, INCORRECT_URI = 105, CRASH_SESSION_ID = 109,
        INSUFFICIENT_VERSION_TYPE_LENGTH = 200, NO_EXIST_VERSION = 201, NO_MORE_VIEWING = 501,
        REMAIN_COOL_TIME = 502, YOU_CAN_SEE_IT_ALREADY = 503, ALREADY_RECEIVE_REWARD = 507,
        DEVICE_TIME_BEHIND = 508, ALREADY_EXIST_ID_ANOTHER_ACCOUNT = 601,
        ALREADY_EXIST_ID_THIS_ACCOUNT = 602, NO_EXIST_TITLE = 701, NO_EXIST_CHAPTER = 702,
        NO_EXIST_USER_TITLE = 703, NO_EXIST_USER_TITLE_CHAPTER = 704,
        NO_EXIST_USER_TITLE_CHAPTER_PROCESS = 705, NO_EXIST_USER_TITLE_PROCESS = 706,
        ALREADY_TITLE_INITIALIZED = 707, ALREADY_CHAPTER_INITIALIZED = 708,
        IT_IS_NOT_RENTAL_CHAPTER = 709, INSUFFICIENT_CHOICE_NAME_LENGTH = 801,
        ALREADY_EXIST_CHOICE = 802, INSUFFICIENT_FACTOR_LENGTH = 803, NO_EXIST_SAVED_FACTOR = 804,
        CAN_NOT_PURCHASE_TOKEN = 1001, NOT_ENOUGH_GEM = 1002, NOT_ENOUGH_TOKEN = 1003,
        ALREADY_HAVE_TITLE = 1004, YOU_STILL_REMAIN_RENTAL_PERIOD = 1005,
        YOU_STILL_REMAIN_WAIT_FREE_PERIOD = 1006, NOT_ENOUGH_CONDITION = 1007,
        ALREADY_COMPLETED_CHAPTER = 1008, ALREADY_COMPLETED_TITLE = 1009,
        ALREADY_CANCELED_TITLE = 1010, ALREADY_HAVE_ILLUST = 1011, FREE_CHAPTER = 1012,
        IT_IS_NOT_AN_ONGOING_CHAPTER = 1013, NO_EXIST_ILLUST = 1014, ALREADY_HAVE_CHARACTER = 1015,
        NO_EXIST_ITEM = 1101, ALREADY_EXIST_ITEM = 1102, GOODS_FULL = 1103,
        IT_IS_NOT_MY_PLAY_SEQUENCE = 2001, NO_EXIST_PLAY_SEQUENCE = 2002, NO_EXIST_RESOURCE = 3001,
        NOT_ENOUGH_ENERGY = 3100, NO_EXIST_CHOICE = 3101, NOT_PURCHASED_CHOICE = 3102,
        RENTAL_PERIOD_HAS_ENDED = 6001, INVALID_PLATFORM_MISSION = 30003,
        NOT_COMPLEAT_PLATFORM_MISSION = 30004, PREV_MISSION_NOT_COMPLEAT_PLATFORM_MISSION = 30005);

QM_ENUM(LoginType, QUIB = 0, GOOGLE = 1, IOS = 2, FACEBOOK = 3, QUIB_GUEST = 4, APPLE = 5);

QM_ENUM(GoogleLoadType, COMPELETE = 0, EMPTY = 1, FAILE = 2);

// NONE is -3 and 0 is FREE_WAIT, so a test for nonzero does not tell a push from none.
QM_ENUM(PushType, NONE = -3, ROULETTE = -2, CARD = -1, FREE_WAIT = 0, CHAPTER_OPEN = 1);

// EventNoticeType has the first four kinds one lower: PROMOTION is 1 here and 0 there.
QM_ENUM(NoticeType, NONE = 0, PROMOTION = 1, NOTICE = 2, RESERV = 3, EVENT = 4, TITLE = 5);

QM_ENUM(EventNoticeType, PROMOTION = 0, NOTICE = 1, RESERV = 2, EVENT = 3);

// The rec_ members are the SNSType values plus 6: instagram 0 gives 6, twitter 1 gives 7.
QM_ENUM(SocialEvent, sub_youtube = 0, sub_instagram = 1, sub_twitter = 2, sub_facebook = 3,
        sub_kakao_story = 4, sub_kakao_yellow = 5, rec_instagram = 6, rec_twitter = 7);

QM_ENUM(SNSType, instagram = 0, twitter = 1);

// With rec_share at -1 the first illustration gets 0, so share n has the value n - 1, up to 15 for
// the sixteenth.
QM_ENUM(SNSShareList, rec_share = -1, story_illust_share_1, story_illust_share_2,
        story_illust_share_3, story_illust_share_4, story_illust_share_5, story_illust_share_6,
        story_illust_share_7, story_illust_share_8, story_illust_share_9, story_illust_share_10,
        story_illust_share_11, story_illust_share_12, story_illust_share_13, story_illust_share_14,
        story_illust_share_15, story_illust_share_16);

}  // namespace quillmere::core::Enums

namespace quillmere {
namespace Enums = core::Enums;
}  // namespace quillmere
