// Entering a title, and its home.
#include "core/prefs/prefs.h"
#include "net/dispatcher.h"
#include "net/story_requests.h"
#include "records/content/title_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/delivery/file_down_manager.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"

namespace quillmere::net {
namespace {

using records::TitleData;
using records::UserData;
using Keys = std::vector<std::string>;

// Turns a missing title into an exception, so the readers below can use a reference without
// checks. Call it before changing anything, as UserPlayInfoDataCallBack does; the reference is
// good only while the title object is kept alive.
TitleData& CurrentTitle() {
    if (!Store().currentTitleData()) throw std::logic_error("no title has been entered");
    return *Store().currentTitleData();
}

/// The chapter under way, when the answer tells it.
struct CurrentChapter {
    explicit CurrentChapter(const Answer& info)
        : chapter(info.As<records::UserCurrentChapterData>()),
          startDate(info["start_date"] ? info["start_date"].Date().ToUnixSeconds() : 0) {}

    records::UserCurrentChapterData chapter;
    // In Unix seconds, with 0 standing for an answer that gave no date.
    std::int64_t startDate;
};

void StoreCurrentChapter(TitleData& title, const std::optional<CurrentChapter>& current) {
    // Without a current chapter both the title's start date and the factor table keep their
    // earlier values.
    if (!current) return;
    title.chapter_start_date = current->startDate;
    // Factors are optional within the chapter. When given, they are filed under the title number
    // that the chapter itself names, not under the title passed in.
    if (const auto factors = current->chapter.factorString()) {
        tables::StoryFactorTableManager::Instance().SetFactorDataOfTitle(current->chapter.seqTitle,
                                                                         *factors);
    }
}

/// What a classic title's answer adds, read whole before any of it is stored.
struct ClassicState {
    explicit ClassicState(const Answer& datas)
        : bought(datas["obtain_item_info"].As<Keys>()),
          characters(datas["character_list"].List<records::CharacterServerTable>()) {}

    // One list that serves two purposes: StoreClassicState gives the same keys to the choice keys
    // and to the costume set keys.
    Keys bought;
    List<records::CharacterServerTable> characters;
};

/// The same of a title of the action engine.
struct ActionState {
    explicit ActionState(const Answer& datas)
        : characters(datas["new_title_character_list"].List<records::UserTitleCharacterData>()),
          items(datas["new_title_item_list"].List<records::UserTitleItemData>()),
          uniqueFactors(datas["user_unique_factor_list"].List<records::UserUniqueFactor>()),
          bought(datas["obtain_item_info"].As<Keys>()) {}

    List<records::UserTitleCharacterData> characters;
    List<records::UserTitleItemData> items;
    List<records::UserUniqueFactor> uniqueFactors;
    Keys bought;
};

/// What both kinds store of the title's progress.
struct Progress {
    // Read in one go by PlayInfo and then passed by const reference. StoreProgress writes it for
    // classic titles while StoreActionState writes the same four fields itself, so a new field has
    // to be stored in both places.
    Ptr<records::UserTitleInfoNewData> info;
    List<records::UserChapterListNewData> chapters;
    List<records::UserIllustInfoData::IllustInfo> illusts;
    std::int64_t serverTime = 0;
};

void StoreProgress(UserData& user, const Progress& progress) {
    for (const auto& chapter : progress.chapters) user.SetUserChapterInfo(chapter);
    user.userTitleInfoNewData = progress.info;
    user.userIllustPopupInfoData = progress.illusts;
    user.serverTime = progress.serverTime;
}

// Takes the state by value so that the characters can be moved out of it. The bought keys are not
// moved, since they are used twice. SetUserData comes last, when the user data is complete.
void StoreClassicState(ClassicState state, const Progress& progress, const Ptr<UserData>& user) {
    Store().recentCharacters = std::move(state.characters);
    StoreProgress(*user, progress);
    user->SetObtainChoiceKeys(state.bought);
    user->SetObtainCostumeSetKeys(state.bought);
    Store().SetUserData(user);
}

// Does the work of StoreProgress itself, with the title characters set in between. Factors, keys
// and costumes go into the same user object after SetUserData, so code that reacts to that call
// cannot count on them yet.
void StoreActionState(ActionState state, const Progress& progress, const Ptr<UserData>& user) {
    user->userTitleInfoNewData = progress.info;
    for (const auto& chapter : progress.chapters) user->SetUserChapterInfo(chapter);
    user->userIllustPopupInfoData = progress.illusts;
    user->SetUserTitleCharacterList(std::move(state.characters));
    user->serverTime = progress.serverTime;
    Store().SetUserData(user);
    user->SetUniqueFactors(std::move(state.uniqueFactors));
    user->SetObtainChoiceKeys(state.bought);
    for (const auto& item : state.items) user->SetUserTitleItemData(item->dressTid, item);
}

/// The side stories and endings that the player has reached.
struct SideProgress {
    // Read on every call, even without refresh, so an answer must hold both lists although
    // UserPlayInfoDataCallBack stores them only for a refresh.
    explicit SideProgress(const Answer& datas)
        : chapters(datas["user_total_side_chapter_info"].As<std::vector<std::int64_t>>()),
          endings(datas["ending_list"].As<Keys>()) {}

    std::vector<std::int64_t> chapters;
    Keys endings;
};

/// Everything that the play information stores, read before any of it is.
struct PlayInfo {
    // Members are initialised in the order of their declaration, whatever the order written here.
    // The others read from datas, so it must stay the first member of the struct.
    PlayInfo(const TitleData& title, const Answer& answer)
        : datas(answer["datas"]),
          progress{
              .info = datas["user_title_info_new"].Record<records::UserTitleInfoNewData>(),
              .chapters = datas["user_chapter_list_new"].List<records::UserChapterListNewData>(),
              .illusts = datas["illust_list"].List<records::UserIllustInfoData::IllustInfo>(),
              .serverTime = answer["server_time"].Long()},
          side(datas),
          possiblePlay(datas["possible_play"].Int()),
          commonResources(datas["add_common_resource"].List<records::CommonResourceData>()),
          dressFiles(datas["title_dress_data_info"].List<records::FileDownData>()),
          titleFile(datas["title_file_info"].Record<records::FileDownData>()) {
        if (datas["current_chapter_info"]) current.emplace(datas["current_chapter_info"]);
        // The entered title decides which extra state is read, and the lists of the other kind are
        // not looked at. Exactly one of classic and action is filled.
        if (title.isOld()) {
            classic.emplace(datas);
        } else {
            action.emplace(datas);
        }
    }

    Answer datas;
    Progress progress;
    SideProgress side;
    int possiblePlay;
    List<records::CommonResourceData> commonResources;
    List<records::FileDownData> dressFiles;
    Ptr<records::FileDownData> titleFile;
    std::optional<CurrentChapter> current;
    std::optional<ClassicState> classic;
    // Filled when classic is not. UserPlayInfoDataCallBack relies on this: it checks classic alone
    // and otherwise uses action without a test.
    std::optional<ActionState> action;
};

// Runs in two stages: CurrentTitle and PlayInfo do all that can fail on a bad answer, then the
// results are written to the title, the user and the store. The returned file is the title's own,
// which the caller has to deal with.
Ptr<records::FileDownData> UserPlayInfoDataCallBack(int seqTitle, bool refresh,
                                                    const Answer& answer) {
    TitleData& title = CurrentTitle();
    // Not const, because its lists are moved into the store below. The reference to progress stays
    // usable throughout, since progress itself is only copied from.
    PlayInfo read(title, answer);
    const Progress& progress = read.progress;

    StoreCurrentChapter(title, read.current);
    const Ptr<UserData> user = Store().userData();
    // Has to come before the two store functions: run after them, it would act on user data that
    // already holds the new title's progress.
    user->EnterTitle(seqTitle);
    if (read.classic) {
        StoreClassicState(std::move(*read.classic), progress, user);
    } else {
        StoreActionState(std::move(*read.action), progress, user);
    }
    // Without refresh the side chapters and endings in the store stay as they are, although the
    // answer was read for them.
    if (refresh) {
        Store().side_chapter_info = std::move(read.side.chapters);
        Store().ending_list = std::move(read.side.endings);
    }

    // The furthest chapter can only grow here. With 7 reached and an answer that says 4, for
    // example after a replay from an earlier chapter, it stays 7; an answer of 9 raises it to 9.
    title.playMaxChapter = std::max(title.playMaxChapter, progress.info->seq_chapter);
    for (const auto& chapter : progress.chapters)
        title.SetChapterEnd(chapter->seq_chapter, chapter->end_count);
    title.possible_play = read.possiblePlay;
    // Called once the user's state and the title's chapters and possible_play are in place, so it
    // works on the new values. Keep it below those assignments.
    Store().BuffChoiceCheck();

    Store().commonResourceData = std::move(read.commonResources);
    // The costume files are handed to the download manager here, one by one, while the title file
    // is returned and not queued.
    for (const auto& file : read.dressFiles) session::FileDownManager::Instance().FileDown(file);
    return read.titleFile;
}

// Looks up the title by the store's current number, not by one from the answer. The record is read
// first, so a malformed one is noticed even if the title is unknown and nothing would be stored.
void StoreTitleStanding(const Answer& titleInfo) {
    const auto standing = titleInfo.Record<records::TitleUserData::InfoList>();
    const auto title = Store().GetTitleData(Store().seqTitle);
    if (!title) return;
    title->possible_play = standing->possible_play;
    title->favorite_yn = standing->favorite_yn;
    title->user_play_count = standing->user_play_count;
    title->start_date = standing->start_date;
}

// The stories must be in the answer, the endings need not be. Each entry is set singly and no
// removal is made here, so stories left out of the answer are not cleared by this reader. Costume
// purchases and gifts also lead here through ScenarioSubData.
void ScenarioSubDataCallBack(const Answer& answer) {
    const Answer datas = answer["datas"];
    const auto stories = datas["side_chapter"].List<records::UserScenarioSubData>();
    const auto endings = datas["ending_list"]
                             ? datas["ending_list"].List<records::UserEndListData::EndingData>()
                             : List<records::UserEndListData::EndingData>();
    UserData& user = *Store().userData();
    for (const auto& story : stories) user.SetUserScenarioSubData(story);
    for (const auto& ending : endings) user.SetUserEndData(ending);
}

void RentalChapterCallBack(const Answer& answer) {
    UserData& user = *Store().userData();
    const int chapter = answer["datas"]["user_chapter_info"]["seq_chapter"].Int();
    // The chapter number comes from the answer. If the user data has no side story of that number,
    // the rental is not recorded here and no entry is created.
    if (const auto story = user.GetUserScenarioSubData(chapter)) {
        story->isObtain = true;
        // Puts the changed story back through the setter that ScenarioSubDataCallBack also uses,
        // so the change takes the same way as a newly received story.
        user.SetUserScenarioSubData(story);
    }
}

void RenameClassicCharacter(const Answer& info) {
    const auto row = tables::CharacterTableManager::Instance().GetCharacterServerTable(
        info["seq_character"].Int());
    // Both names are read before the row is checked, so the answer is fully read before the first
    // name changes. An unknown character is then ignored.
    std::string lastName = info["last_name"].Text();
    std::string firstName = info["first_name"].Text();
    if (!row) return;
    row->LastName.Set(std::move(lastName));
    row->FirstName.Set(std::move(firstName));
}

void RenameActionCharacter(const Answer& info) {
    const auto named = info.Record<records::UserTitleCharacterData>();
    const auto character = Store().userData()->GetUserTitleCharacterData(named->id);
    if (!character) return;
    // Copies the values into the existing character and does not swap in the new record, so code
    // that holds this character sees the new names.
    character->firstName.Set(named->firstName.Get());
    character->lastName.Set(named->lastName.Get());
    character->nickname.Set(named->nickname.Get());
    character->localizationName.Set(named->localizationName.Get());
}

// Classic and action titles answer under different nodes and keep their characters in different
// places. The title entered when the answer arrives picks the branch; with none entered,
// CurrentTitle throws.
void UserCharacterInfoInfo(const Answer& answer) {
    if (CurrentTitle().isOld()) {
        RenameClassicCharacter(answer["datas"]["character_info"]);
    } else {
        RenameActionCharacter(answer["datas"]["new_title_character_info"]);
    }
}

Ptr<records::UserIllustData> UserIllustDataCallBack(const Answer& answer) {
    return answer["datas"]["resource_info"].Record<records::UserIllustData>();
}

}  // namespace

Call<Ptr<records::FileDownData>> NetworkManager::UserPlayInfoData(
    int seqTitle, bool refresh, Completion<Ptr<records::FileDownData>> callback) {
    // bind_front fixes the title and the refresh flag of this request, leaving the answer as the
    // reader's one open argument. EnterTitle thus gets the number that was asked for.
    return Send(ForOpenTitle(Common(SERVER_USER_PLAYINFO_URL, {{"seq_title", seqTitle},
                                                               {"is_data_refresh", refresh},
                                                               {"language", LanguageCode()}})),
                callback, std::bind_front(UserPlayInfoDataCallBack, seqTitle, refresh));
}

Call<Answer> NetworkManager::UserChapterStartAction(int seqTitle, int seqChapter,
                                                    Enums::StoryPlayType play_type,
                                                    Enums::StoryType story_type,
                                                    Completion<Answer> callback) {
    // Logged before the request is sent, so it does not depend on whether the chapter start
    // succeeds.
    LogFirstChapterOnce(seqChapter, core::Prefs::FIRST_TITLE_STARTED, "cu_chapter_start",
                        "cu_skip_chapter_start");
    return Send(ForOpenTitle(Common(SERVER_CHAPTER_START_ACTION_URL, {{"seq_title", seqTitle},
                                                                      {"seq_chapter", seqChapter},
                                                                      {"story_type", story_type},
                                                                      {"play_type", play_type}})),
                callback, [story_type](const Answer& answer) {
                    const Answer datas = answer["datas"];
                    // Only a main story's answer updates the title's standing, and only for it is
                    // title_info read. Other story types get their datas back with the title
                    // unchanged.
                    if (story_type == Enums::StoryType::MAIN)
                        StoreTitleStanding(datas["title_info"]);
                    return datas;
                });
}

Call<> NetworkManager::ScenarioSubData(int seqTitle, Completion<> callback) {
    return Send(ForOpenTitle(Common(SERVER_SIDE_STORY_URL, {{"seq_title", seqTitle}})), callback,
                ScenarioSubDataCallBack);
}

// The answer marks the rented side story as obtained through RentalChapterCallBack, which takes
// the chapter from the answer and not from seqChapter.
Call<> NetworkManager::UserRentalChapter(int seqTitle, int seqChapter, Enums::WealthType buyType,
                                         Enums::RentalType actionType, Completion<> callback) {
    return Send(ForOpenTitle(Silent(SERVER_RENTAL_ACTION_URL, {{"seq_title", seqTitle},
                                                               {"seq_chapter", seqChapter},
                                                               {"buy_type", buyType},
                                                               {"type", actionType}})),
                callback, RentalChapterCallBack);
}

Call<Ptr<records::UserIllustData>> NetworkManager::UserIllustData(
    int seqTitle, std::string illustId, Completion<Ptr<records::UserIllustData>> callback) {
    return Send(Common(SERVER_MYPAGE_ILLUST_URL, {{"seq_title", seqTitle}, {"id", illustId}}),
                callback, UserIllustDataCallBack);
}

// The local character gets its names from the answer, not from these arguments, so what the server
// accepted is what is stored.
Call<> NetworkManager::ChangeCharacterName(int seqCharacter, OptionalText lastName,
                                           OptionalText firstName, OptionalText NickName,
                                           bool isFree, Completion<> callback) {
    return Send(
        ForOpenTitle(Common(SERVER_CHANGE_CHARACTER_NAME_URL,
                            NameChangeParams(seqCharacter, lastName, firstName, NickName, isFree))),
        callback, UserCharacterInfoInfo);
}

// The chapter is held in two places, the user's title info and the store, and a reset must write
// both or they disagree. The store's copy is set even when there is no title info.
void NetworkManager::UserResetScenarioCallback(int chapter) {
    if (const auto& info = Store().userData()->userTitleInfoNewData) info->seq_chapter = chapter;
    Store().seq_chapter = chapter;
}

}  // namespace quillmere::net
