#pragma once

#include <map>

#include "core/enums.h"
#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "records/user/progress_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_title_character_data.h"

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::records {

struct DressRoomData;

/// The signed-in user's state within the current title. There is one for the whole run, which the
/// request handlers fill. Look-ups give null for what is absent.
class UserData {
public:
    /// Any of them may be left out. Those of three arguments take the key, the old value (null or
    /// false for a new key) and the new value; the others hear only of new keys.
    struct Observers {
        engine::Observer<std::int64_t, Ptr<UserTitleItemData>> userTitleItemObserver;
        engine::Observer<int, Ptr<UserScenarioSubData>, Ptr<UserScenarioSubData>>
            userScenarioSubObserver;
        engine::Observer<std::int64_t, Ptr<UserUniqueFactor>, Ptr<UserUniqueFactor>>
            uniqueFactorObserver;
        engine::Observer<std::string, bool> legacyCostumeSetObserver;
        engine::Observer<std::string, bool, bool> legacyChoiceObserver;
    };

    Ptr<UserTitleInfoNewData> userTitleInfoNewData;  ///< null until the first play information
    List<UserIllustInfoData::IllustInfo> userIllustPopupInfoData;
    std::vector<std::string> side_chapter_reddot;
    std::int64_t serverTime = 0;  ///< of the last play information
    int videoHintideoRemainView = 0;
    int videoHintLimitCount = 0;

    /// Call before applying play information. Chapters, side stories, endings and owned costumes
    /// are not keyed by title, and the titles of one series share their numbers, so those of
    /// another title are dropped.
    void EnterTitle(int seqTitle);
    /// Forgets the chapters, side stories, endings and owned costumes.
    void ClearTitleProgress();

    engine::CompositeDisposables Subscribe(const engine::Tracked& owner, Observers observers) const;

    // Chapters, side stories and endings
    void SetUserChapterInfo(Ptr<UserChapterListNewData> data);
    Ptr<UserChapterListNewData> GetUserChapterInfo(int seqChapter) const;
    void SetUserScenarioSubData(Ptr<UserScenarioSubData> data);
    Ptr<UserScenarioSubData> GetUserScenarioSubData(int chapter) const;
    List<UserScenarioSubData> userScenarioSubs() const;
    void SetUserEndData(Ptr<UserEndListData::EndingData> data);
    Ptr<UserEndListData::EndingData> GetUserEndData(const std::string& key) const;

    // Unique factors
    /// A factor whose value is unchanged is kept, and no observer hears of it.
    void SetUniqueFactorData(Ptr<UserUniqueFactor> data);
    void SetUniqueFactors(const List<UserUniqueFactor>& factors);
    Ptr<UserUniqueFactor> GetUniqueFactor(std::int64_t seqFactor) const;
    /// The user's value plus that of the linked story factor. An undefined factor logs and gives 0.
    int GetTotalFactorValue(std::int64_t seqFactor) const;
    void UniqueFactorReset() { mUserUniqueFactorData.Clear(); }
    void ClearUniqueFactor() { UniqueFactorReset(); }

    // Characters
    /// The list as received; SetUserTitleCharacterData does not change it.
    const List<UserTitleCharacterData>& userTitleCharacterData() const {
        return mUserTitleCharacterData;
    }
    void SetUserTitleCharacterList(List<UserTitleCharacterData> characters);
    void SetUserTitleCharacterData(Ptr<UserTitleCharacterData> data);
    Ptr<UserTitleCharacterData> GetUserTitleCharacterData(int characterId) const;

    // Costume items
    void SetUserTitleItemData(std::int64_t tid, Ptr<UserTitleItemData> itemData);
    Ptr<UserTitleItemData> GetUserTitleItemData(std::int64_t tid) const;
    bool HasUserTitleItemData(std::int64_t tid) const { return mUserTitleItems.Contains(tid); }
    bool HasDressRoomData(const DressRoomData& dressRoomData) const;
    List<UserTitleItemData> userTitleItems() const;
    void ClearUserTitleItemData() { mUserTitleItems.Clear(); }

    // Choices and costume sets of classic titles
    using KeyMap = engine::ReactiveMap<std::string, bool>;
    void SetObtainChoiceKeys(const std::vector<std::string>& keys);
    void AddObtainChoiceKey(const std::string& key);
    bool HasObtainChoiceKey(const std::string& key) const {
        return mObtainChoiceKeys.Contains(key);
    }
    const KeyMap& obtainChoiceKeys() const { return mObtainChoiceKeys; }
    void SetObtainCostumeSetKeys(const std::vector<std::string>& keys);
    void AddObtainCostumeSetKey(const std::string& key);
    bool HasObtainCostumeSetKey(const std::string& key) const {
        return mObtainCostumeSetKeys.Contains(key);
    }
    const KeyMap& obtainCostumeSetKeys() const { return mObtainCostumeSetKeys; }

    // Buffs, in percent
    /// The sum of the running buffs of that name that apply to the title.
    int GetBuffValue(std::string_view buffName, int seqTitle) const;
    /// Without the buff, these give the figure that advertises it.
    int GetChoiceBuffValue() const;
    int GetAttendBuffValue() const;
    std::shared_ptr<engine::Sprite> GetBuffImage(Enums::BuffType buffType) const;

private:
    int mSeqTitle = 0;
    std::map<int, Ptr<UserChapterListNewData>> mUserChapterListNewDataList;
    engine::ReactiveMap<std::int64_t, Ptr<UserUniqueFactor>> mUserUniqueFactorData;
    List<UserTitleCharacterData> mUserTitleCharacterData;
    std::map<int, Ptr<UserTitleCharacterData>> mUserTitleCharacters;
    engine::ReactiveMap<std::int64_t, Ptr<UserTitleItemData>> mUserTitleItems;
    engine::ReactiveMap<int, Ptr<UserScenarioSubData>> mUserScenarioSubs;
    std::map<std::string, Ptr<UserEndListData::EndingData>> mUserEndings;
    KeyMap mObtainCostumeSetKeys;
    KeyMap mObtainChoiceKeys;
};

}  // namespace quillmere::records
