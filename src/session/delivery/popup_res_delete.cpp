#include "session/delivery/popup_res_delete.h"

#include "core/constants.h"
#include "core/debug.h"
#include "core/scene/popup_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/io/bundle_cache.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "ui/text/toast.h"

namespace quillmere::session {
namespace {

using core::UIControlManager;
using engine::Task;

constexpr std::size_t kMostSelected = 11;

// Their version records may stay: a bundle that the cache lacks counts as not stored.
void DeleteBundlesOf(int seqTitle) {
    for (const std::string& name : DataManager::GetResDeleteData(seqTitle)) {
        const bool cleared = engine::BundleCache::ClearAllCachedVersions(name);
        Debug::Log("앱 : " + name + " / 삭제 : " + (cleared ? "True" : "False"));
    }
    DataManager::ResDeleteRemove(seqTitle);
}

}  // namespace

QM_COMPONENT(PreResDelete);

void PreResDelete::Describe(engine::Schema<PreResDelete>& s) {
    QM_FIELD(Text_Title);
    QM_FIELD(Text_Size);
    QM_FIELD(mDeleteCheck);
    QM_METHOD(OnClick);
}

void PreResDelete::ResDeleteSetting(const std::string& nameId, const std::string& size,
                                    int seqTitle, CallBackManager::CallBackDeleteCheck callBack) {
    mCheckCallBack = std::move(callBack);
    mSeqtitle = seqTitle;
    mDeleteCheck->SetActive(false);
    Text_Title->SetText(CacheDataManager::Instance().GetLocalizationData(nameId));
    Text_Size->SetText(size);
}

void PreResDelete::OnClick() {
    if (!mCheckCallBack || !mCheckCallBack(mSeqtitle, !mCheck)) return;
    mCheck = !mCheck;
    mDeleteCheck->SetActive(mCheck);
}

QM_COMPONENT(PopupResDelete);
QM_POPUP(PopupResDelete, "Popup_ResDelete", "New/Popup/Popup_ResDelete", Panel::Lobby);

void PopupResDelete::Describe(engine::Schema<PopupResDelete>& s) {
    s.Base<UILayer>();
    QM_FIELD(btnDelete);
    QM_FIELD(sp_Delete);
    QM_FIELD(Text_Size_All);
    QM_FIELD(mContent);
    QM_FIELD(mEmptyNote);
    QM_METHOD(OnClick);
}

void PopupResDelete::OnEnable() {
    UILayer::OnEnable();
    Refresh();
}

void PopupResDelete::Refresh() {
    mDeleteList.clear();
    UpdateDeleteButton();
    mListing.Stop();
    if (IsActive()) mListing = StartTask(BuildList());
}

Task<> PopupResDelete::BuildList() {
    for (const auto& row : mContent->Children()) row->SetActive(false);
    mEmptyNote->SetActive(false);
    const auto check = [self = engine::Ref<PopupResDelete>(this)](int seqTitle, bool check) {
        return self && self->DeleteCheck(seqTitle, check);
    };

    std::int64_t total = 0;
    int rows = 0;
    for (const std::string& key : DataManager::GetResDeleteDataSize().Keys()) {
        const int seqTitle = engine::ParseInt(key);
        const auto title = CacheDataManager::Instance().GetTitleData(seqTitle);
        if (!title) continue;
        const std::int64_t bytes = DataManager::GetResDeleteDataSize(key);
        total += bytes;
        const auto row = RowAt(rows++);
        row->SetActive(true);
        row->ResDeleteSetting(title->localization_name, UGUIUtil::GetDataStringSize(bytes, 1),
                              seqTitle, check);
        co_await engine::EndOfFrame();
    }
    Text_Size_All->SetText(total > 0 ? UGUIUtil::GetDataStringSize(total, 1) : "0MB");
    mEmptyNote->SetActive(rows == 0);
}

engine::Ref<PreResDelete> PopupResDelete::RowAt(int index) {
    if (index == mContent->ChildCount()) {
        engine::Instantiate(engine::Format(Constants::mPrefabPath, "Prefab_ResDelete"), mContent);
    }
    return mContent->Child(index)->GetComponent<PreResDelete>();
}

bool PopupResDelete::DeleteCheck(int seqTitle, bool check) {
    if (!check) {
        std::erase(mDeleteList, seqTitle);
    } else if (mDeleteList.size() >= kMostSelected) {
        ui::Toast("{Text_mes_71}");
        return false;
    } else if (std::ranges::find(mDeleteList, seqTitle) == mDeleteList.end()) {
        mDeleteList.push_back(seqTitle);
    }
    UpdateDeleteButton();
    return true;
}

void PopupResDelete::UpdateDeleteButton() {
    const bool any = !mDeleteList.empty();
    btnDelete->SetInteractable(any);
    btnDelete->GetComponent<engine::Image>()->SetSprite(sp_Delete.at(any ? 1 : 0));
}

void PopupResDelete::OnClick() {
    // It goes on if the popup is closed meanwhile, or the sizes would never be saved.
    if (!mDeleteList.empty() && !mDeleting) mDeleting = StartAsync(DeleteSelected());
}

Task<> PopupResDelete::DeleteSelected() {
    UIControlManager::Instance().ShowIndicator();
    for (const int seqTitle : std::vector(mDeleteList)) {
        DeleteBundlesOf(seqTitle);
        co_await engine::EndOfFrame();
    }
    DataManager::ResDeleteRemoveSave();
    co_await engine::Seconds(0.1);

    UIControlManager::Instance().ShowIndicator(false);
    ui::Toast("{Text_mes_86}");
    Refresh();
}

}  // namespace quillmere::session
