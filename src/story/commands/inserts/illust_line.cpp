/*
 * Opens a full-screen illustration, holds the story until its opening is over, and keeps it up
 * until a row that no longer wants it. StartEventCoroutine passes itself to the IllustObj as owner
 * and waits on mIllustIdleFlag, which UI_On sets when the opening ends; taps are off during that
 * wait. mCurrentIllustObj tells whether an illustration is open: while it is set, further rows run
 * over it, and CloseIllust clears it.
 */
#include "story/commands/inserts/illust_line.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "net/network_story.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/older/server_data_manager.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/touch_panel.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;
using classic::TouchPanel;

namespace {

constexpr float kToastSeconds = 1.5f;
constexpr float kFaderSeconds = 0.5f;

void SetTaps(bool on) {
    if (const auto taps = TouchPanel::Instance()) taps->SetState(on);
}

bool IsIllustRow(const tables::ScriptTable& row) {
    return classic::StoryEvent::GetObjectType(row.ActionType) == Enums::eStoryObjectType::A012;
}

}  // namespace

QM_COMPONENT(IllustLine);

void IllustLine::Describe(Schema<IllustLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mInstantiateParent);
    QM_METHOD(EndBtnFunc);
}

Ref<IllustObj> IllustLine::GetIllustObj(const std::string& name) {
    // A kept entry counts while its object still exists; otherwise a new clone replaces it. A
    // failed load is not kept, so the next call tries again.
    if (const auto kept = mIllustDic.find(name); kept != mIllustDic.end() && kept->second) {
        return kept->second;
    }
    const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
    const Ref<Object> parent = mInstantiateParent ? mInstantiateParent : Ref<Object>(&GetObject());
    const Ref<IllustObj> made =
        original ? original->Clone(parent)->GetComponent<IllustObj>() : nullptr;
    if (!made) return nullptr;
    made->GetObject().SetActive(false);
    return mIllustDic[name] = made;
}

Task<> IllustLine::StartEventCoroutine(ScriptRow row) {
    // Still set when EndEventCoroutine left the illustration open for this row.
    if (mCurrentIllustObj) co_return co_await StoryEvent::StartEventCoroutine(row);
    mIllustScriptTable = row;
    // A flag left from the previous illustration would end the wait below at once.
    mIllustIdleFlag = false;
    SetTaps(false);
    mCurrentIllustObj = GetIllustObj(row->String_1);
    if (!mCurrentIllustObj) {
        mIsPlaying = false;
        SetTaps(true);
        co_return;
    }
    // The owner is set before the object becomes active, because activation starts the opening
    // that reports back to it. No path is given, so hiding the object unloads nothing.
    mCurrentIllustObj->Initialize(std::nullopt, this);
    mCurrentIllustObj->GetObject().SetActive(true);
    co_await Until([this] { return mIllustIdleFlag; });
    co_await StoryEvent::StartEventCoroutine(row);
}

void IllustLine::UI_On() {
    mIllustIdleFlag = true;
    SetTaps(true);
    if (mIllustScriptTable) Collect(*mIllustScriptTable);
}

/// Only an illustration that the reader's list has, and not as theirs yet, is asked for.
void IllustLine::Collect(const tables::ScriptTable& row) {
    if (row.Int_1 != 1) return;
    const auto& user = session::CacheDataManager::Instance().userData();
    if (!user) return;
    const std::string name = row.String_1;
    const bool missing = std::ranges::any_of(user->userIllustPopupInfoData, [&](const auto& info) {
        return info && info->id == name && info->is_obtain != "Y";
    });
    if (!missing) return;
    const std::string toast = row.String_2;
    // Not awaited: the story goes on while the request runs. Both strings are copied into the
    // callback, which uses nothing of this object.
    net::NetworkStory::Instance().Get_Illust(name, [name, toast](const net::Result<>& result) {
        if (!result) return;
        session::ServerDataManager::Instance().SetIllustRedot(
            session::CacheDataManager::Instance().seqTitle, name);
        // The answer may come once the story has closed, and its toast with it.
        if (IsUseData(toast) && FindComponent<classic::StoryToast>()) {
            classic::StoryToast::Instance().StartPopup(toast, 0, kToastSeconds);
        }
    });
}

void IllustLine::EndBtnFunc() {
    // The null object makes IllustObj::IsEnd return early, so this step neither hides the
    // illustration nor marks it as ended.
    if (mCurrentIllustObj) mCurrentIllustObj->PlayNext(nullptr);
}

Task<> IllustLine::EndEventCoroutine(ScriptRow nextRow) {
    // An illustration row with String_7 filled in runs over the open illustration; without it, the
    // current one is closed first.
    if (IsIllustRow(*nextRow) && IsUseData(nextRow->String_7)) {
        co_return co_await StoryEvent::EndEventCoroutine(nextRow);
    }
    co_await CloseIllust();
    if (!IsIllustRow(*nextRow)) mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

Task<> IllustLine::CloseIllust() {
    const Ref<IllustObj> shown = mCurrentIllustObj;
    if (!shown) co_return;
    // Passing the illustration's own object is what lets IsEnd hide it and set mIsEnd, which the
    // wait below needs.
    shown->PlayNext(&shown->GetObject());
    co_await Until([shown] { return !shown || shown->mIsEnd; });
    for (const auto& [name, illust] : mIllustDic) {
        if (illust) illust->GetObject().SetActive(false);
    }
    if (shown && shown->mFader) co_await classic::StoryFader::Instance().FadeOut(kFaderSeconds);
    // Were this still set, the next illustration row would take the early return in
    // StartEventCoroutine and open nothing.
    mCurrentIllustObj = nullptr;
    mIllustScriptTable = nullptr;
    SetTaps(true);
}

}  // namespace quillmere::commands
