#pragma once

#include <string>

#include "core/singleton.h"
#include "net/answer.h"
#include "net/result.h"

namespace quillmere::records {
struct TitleFavoriteData;
struct TitleLikeData;
struct UserIllustData;
}  // namespace quillmere::records

namespace quillmere::net {

/// The older user-data operations, whose answers go to the older user store. Only status OK is a
/// success here, and a refusal is shown.
class NetworkUserData final : public core::Singleton<NetworkUserData> {
public:
    /// Yields the answer's "datas".
    Call<Answer> UserPlayInfoData(int seqTitle, Completion<Answer> callback = {});
    Call<> UserClosetData(int seqTitle, Completion<> callback = {});
    Call<> UserVideoADData(int seqTitle, Enums::VideoADType videoADType,
                           Completion<> callback = {});
    Call<records::Ptr<records::TitleLikeData>> UserLikeAction(
        int seqTitle, Completion<records::Ptr<records::TitleLikeData>> callback = {});
    Call<records::Ptr<records::TitleFavoriteData>> UserFavoriteAction(
        int seqTitle, bool isFavorite,
        Completion<records::Ptr<records::TitleFavoriteData>> callback = {});
    Call<> UserEndListData(int seqTitle, Completion<> callback = {});
    Call<> UserBranchesData(int seqChapter, int seqTitle, Completion<> callback = {});
    Call<> UserRentalAction(int seqTitle, int seqChapter, Enums::WealthType buyType,
                            Enums::RentalType actionType, Completion<> callback = {});
    Call<> UserAllRentalAction(int seqTitle, Completion<> callback = {});
    Call<records::Ptr<records::UserIllustData>> UserIllustData(
        int seqTitle, std::string illustId,
        Completion<records::Ptr<records::UserIllustData>> callback = {});

    // These two show nothing, and yield the whole answer whatever its status.
    Call<Answer> UserChapterStartAction(int seqTitle, int seqChapter,
                                        Enums::StoryPlayType play_type, Enums::StoryType story_type,
                                        Completion<Answer> callback = {});
    Call<Answer> UserPlayResetAction(Enums::ResetType type, int seqChapter, int seqTitle,
                                     Completion<Answer> callback = {});

    /// Stores the video state of an accepted answer.
    static void UserVideoADDataCallBack(const Answer& answer);
};

}  // namespace quillmere::net
