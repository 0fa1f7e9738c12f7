/*
 * Fetches and changes the player's data for a title, such as play info, closet, endings, rentals
 * and favorites. Most requests are built by `Older`, which shows a refusal to the player, and most
 * answers that are kept go into the older session store; the endings go to the current one. Some
 * calls also yield a record to the caller. Starting a chapter and resetting play go through
 * `SendUnjudged` instead, which shows nothing and hands back outcome and answer together.
 */
#include "net/network_user_data.h"

#include "net/operation.h"
#include "net/www_helper.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"

namespace quillmere::net {
namespace {

using records::Ptr;

session::ServerDataManager& OlderStore() {
    return session::ServerDataManager::Instance();
}

// For requests whose refusal needs nothing more than being shown. A request that needs an
// `onAnswer` step or its own refusal has to spell out its rules, as `UserPlayInfoData` does.
Operation Older(Endpoint endpoint, Params data) {
    return {endpoint, std::move(data), {.onRefused = ShowRefusal}};
}

/// Yields the whole answer, that of a refusal too.
Call<Answer> SendUnjudged(Endpoint endpoint, Params data, Completion<Answer> callback) {
    const Promise promise(std::move(callback));
    // The answer and the outcome arrive in two separate callbacks, so the answer is parked in an
    // object that both closures share. If no answer came at all, the caller gets the default
    // `Answer` made here beside the outcome.
    const auto kept = std::make_shared<Answer>();
    Perform(
        {endpoint, std::move(data), {.onAnswer = [kept](const Answer& answer) { *kept = answer; }}},
        IgnoreAnswer, [promise, kept](Outcome outcome) { promise({outcome, *kept}); });
    return promise.GetCall();
}

// Runs as an `onAnswer` step, so it does not depend on the answer being accepted. Without a
// "server_time" the clock keeps its value.
void SetOlderClock(const Answer& answer) {
    if (const Answer time = answer["server_time"])
        OlderStore().SetServerTimestamp(time.As<double>());
}

// `ShowError` yields the decision: on false the outcome is marked as abandoned, on true it is left
// untouched. The outcome is taken by reference so that the change reaches the code that awaits
// this task.
engine::Task<> OnPlayInfoRefused(Outcome& outcome) {
    if (!co_await WWWHelper::Instance().ShowError(outcome.Description())) {
        outcome.kind = Outcome::Kind::Abandoned;
    }
}

// Stores the common resources and yields only the "datas" part. Callers of `UserPlayInfoData`
// therefore look keys up directly, whereas those of the unjudged calls get the whole answer and
// have to go through "datas" themselves.
Answer StorePlayInfo(const Answer& answer) {
    const Answer datas = answer["datas"];
    OlderStore().SetCommonResource(
        datas["add_common_resource"].List<records::ResourceBundleData>());
    return datas;
}

// Title and flag are taken from the answer, not from the request. A title missing from the older
// store's list is skipped, and the record still goes to the caller.
Ptr<records::TitleFavoriteData> StoreFavorite(const Answer& answer) {
    auto favorite = ReadRecord<records::TitleFavoriteData>(answer);
    if (const auto title = OlderStore().GetListTitleDetail(favorite->seqTitle)) {
        title->favorite_yn = favorite->isFavorite;
    }
    return favorite;
}

// Hands the endings over one at a time, so those stored earlier are not cleared here first.
void StoreEndings(const Answer& answer) {
    const auto endings = ReadRecord<records::UserEndListData>(answer);
    for (const auto& ending : endings->endingList) Store().userData()->SetUserEndData(ending);
}

}  // namespace

// The clock is set as soon as there is an answer, while the resources are stored by
// `StorePlayInfo`, whose return value becomes the result of the call.
Call<Answer> NetworkUserData::UserPlayInfoData(int seqTitle, Completion<Answer> callback) {
    return Send({SERVER_USER_PLAYINFO_URL,
                 {{"seq_title", seqTitle}},
                 {.onAnswer = SetOlderClock, .onRefused = OnPlayInfoRefused}},
                callback, StorePlayInfo);
}

Call<> NetworkUserData::UserClosetData(int seqTitle, Completion<> callback) {
    return Send(Older(SERVER_USER_CLOSET_URL, {{"seq_title", seqTitle}}), callback,
                [](const Answer& answer) {
                    // The closet is replaced as a whole. There is one slot for it, so the data of
                    // the title asked for last to answer is what stays, and nothing here notes
                    // which title that was.
                    OlderStore().mUserClosetData = ReadRecord<records::UserClosetData>(answer);
                });
}

Call<> NetworkUserData::UserVideoADData(int seqTitle, Enums::VideoADType videoADType,
                                        Completion<> callback) {
    return Send(Older(SERVER_USER_VIDEOAD_URL, {{"seq_title", seqTitle}, {"type", videoADType}}),
                callback, UserVideoADDataCallBack);
}

// Also the answer step of `NetworkStory::Video_AD_TRD`, so a change here affects both the plain
// fetch and the use of a video.
void NetworkUserData::UserVideoADDataCallBack(const Answer& answer) {
    OlderStore().SetUserVideoAdData(ReadRecord<records::UserVideoAdData>(answer));
}

// The record only goes to the caller; no store is changed, unlike with a favorite.
Call<Ptr<records::TitleLikeData>> NetworkUserData::UserLikeAction(
    int seqTitle, Completion<Ptr<records::TitleLikeData>> callback) {
    return Send(Older(SERVER_TITLE_LIKE_URL, {{"seq_title", seqTitle}}), callback,
                ReadRecord<records::TitleLikeData>);
}

Call<Ptr<records::TitleFavoriteData>> NetworkUserData::UserFavoriteAction(
    int seqTitle, bool isFavorite, Completion<Ptr<records::TitleFavoriteData>> callback) {
    return Send(
        Older(SERVER_TITLE_FAVORITE_URL, {{"seq_title", seqTitle}, {"is_favorite", isFavorite}}),
        callback, StoreFavorite);
}

Call<> NetworkUserData::UserEndListData(int seqTitle, Completion<> callback) {
    return Send(Older(SERVER_GET_USER_ENDLIST_URL, {{"seq_title", seqTitle}}), callback,
                StoreEndings);
}

// The chapter comes before the title here, the reverse of `UserRentalAction`. Both are plain ints,
// so swapped arguments would compile without complaint.
Call<> NetworkUserData::UserBranchesData(int seqChapter, int seqTitle, Completion<> callback) {
    return Send(
        Older(SERVER_GET_USER_BRANCH_URL, {{"seq_chapter", seqChapter}, {"seq_title", seqTitle}}),
        callback, [](const Answer& answer) {
            OlderStore().mUserBranchData = ReadRecord<records::UserBranchData>(answer);
        });
}

// Nothing is taken from the answer, not even a wallet change; the caller learns only whether the
// rental was accepted.
Call<> NetworkUserData::UserRentalAction(int seqTitle, int seqChapter, Enums::WealthType buyType,
                                         Enums::RentalType actionType, Completion<> callback) {
    return Send(Older(SERVER_RENTAL_ACTION_URL, {{"seq_title", seqTitle},
                                                 {"seq_chapter", seqChapter},
                                                 {"buy_type", buyType},
                                                 {"type", actionType}}),
                callback);
}

Call<> NetworkUserData::UserAllRentalAction(int seqTitle, Completion<> callback) {
    return Send(Older(SERVER_ALL_RENTAL_ACTION_URL, {{"seq_title", seqTitle}}), callback);
}

// The record lies under "resource_info" within "datas", hence the lookup by path. It is yielded
// without being stored.
Call<Ptr<records::UserIllustData>> NetworkUserData::UserIllustData(
    int seqTitle, std::string illustId, Completion<Ptr<records::UserIllustData>> callback) {
    return Send(Older(SERVER_MYPAGE_ILLUST_URL, {{"seq_title", seqTitle}, {"id", illustId}}),
                callback, [](const Answer& answer) {
                    return answer["datas"]["resource_info"].Record<records::UserIllustData>();
                });
}

// The outcome is left to the caller: a refusal is neither shown nor logged by these rules, and its
// answer can still be read for details.
Call<Answer> NetworkUserData::UserChapterStartAction(int seqTitle, int seqChapter,
                                                     Enums::StoryPlayType play_type,
                                                     Enums::StoryType story_type,
                                                     Completion<Answer> callback) {
    return SendUnjudged(SERVER_CHAPTER_START_ACTION_URL,
                        {{"seq_title", seqTitle},
                         {"seq_chapter", seqChapter},
                         {"story_type", story_type},
                         {"play_type", play_type}},
                        std::move(callback));
}

// Works like the chapter start, with the caller judging the result. The local stores are not reset
// here. The chapter again precedes the title in the arguments.
Call<Answer> NetworkUserData::UserPlayResetAction(Enums::ResetType type, int seqChapter,
                                                  int seqTitle, Completion<Answer> callback) {
    return SendUnjudged(SERVER_RESET_ACTION_URL,
                        {{"type", type}, {"seq_chapter", seqChapter}, {"seq_title", seqTitle}},
                        std::move(callback));
}

}  // namespace quillmere::net
