/*
 * Fills a side panel with character tabs and lets the chosen character's costumes appear one after
 * another. A tab's callback leads through Select to RestartListing, which replaces any running
 * ListCostumes task with a new one. That task splits the character's costumeGroupInfo into groups
 * and puts them into boxes shared by the characters. Initialize should run before the panel is
 * enabled, because OnEnable starts from the first tab and shows the empty text when there is none.
 */
#include "story/classic/popups/popup_costume.h"

#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "story/classic/popups/character_tap_btn.h"
#include "story/classic/popups/costume_box.h"
#include "story/tables/characters/character_table_manager.h"

namespace quillmere::classic {

using namespace engine;
using tables::CharacterTableManager;

namespace {

/// Reads "costume@itemKey@type@name[@description]". None, with an error, when fields are missing.
std::optional<CostumeInfo> ReadGroup(int characterIdx, int groupIdx, const std::string& group) {
    // The description is optional: "a@b@c@d" is read with an empty one, "a@b@c@d@e" takes "e", and
    // "a@b@c" is refused.
    constexpr std::size_t kRequiredFields = 4;
    const auto fields = Split(group, '@');
    if (fields.size() < kRequiredFields) {
        Debug::LogErrorFormat("command({0}) str.Length({1}) Exception({2})", group, fields.size(),
                              "a costume group needs four fields");
        return std::nullopt;
    }
    return CostumeInfo{.CharacterIdx = characterIdx,
                       .GroupIdx = groupIdx,
                       .Costume = fields[0],
                       .PurchaseKey = fields[1],
                       .CostumeGroupType = fields[2],
                       .CostumeName = fields[3],
                       .Description = fields.size() > kRequiredFields ? fields[4] : ""};
}

}  // namespace

QM_COMPONENT(PopupCostume);

void PopupCostume::Describe(Schema<PopupCostume>& s) {
    QM_FIELD(mAnimation);
    QM_FIELD(mCharacterTapContent);
    QM_FIELD(mCostumeBoxContent);
    QM_FIELD(mEmptyText);
    QM_FIELD(mInterval);
    QM_FIELD(mFadeDuration);
    QM_FIELD(mEaseType);
    QM_METHOD(Refresh);
    QM_METHOD(PlayEndAnimation);
    QM_METHOD(OpenOptionPopup);
    QM_METHOD(OpenShopPopup);
}

Task<> PopupCostume::Initialize() {
    // The flag is set before any work, so a second call returns at once, even while the first
    // still waits for the end of the frame.
    if (std::exchange(mInit, true)) co_return;
    for (const int idx : CharacterTableManager::Instance().GetCostumeSaleCharacterList()) {
        const auto tab = CharacterTapBtn::Create(mCharacterTapContent);
        tab->SetObject(idx, Guard([this, idx] { Select(idx); }));
        mCharacterTapBtns.push_back(tab);
    }
    co_await EndOfFrame();
}

void PopupCostume::OnEnable() {
    mAnimation->Play("SideUI_Start");
    mEmptyText->SetActive(mCharacterTapBtns.empty());
    // Runs the first tab on every opening, so an earlier selection isn't kept. The check matters
    // because front() on an empty vector is undefined.
    if (!mCharacterTapBtns.empty()) mCharacterTapBtns.front()->Run();
}

void PopupCostume::Select(int characterIdx) {
    // Stored before the listing restarts, because ListCostumes reads the character from here.
    mCurrentSelectIdx = characterIdx;
    for (const auto& tab : mCharacterTapBtns) tab->SetSelectImg(tab->mCurrentIdx == characterIdx);
    RestartListing();
}

void PopupCostume::Refresh() {
    // The row serves only the log line; the listing restarts with or without it.
    if (const auto row =
            CharacterTableManager::Instance().GetCharacterServerTable(mCurrentSelectIdx)) {
        Debug::LogFormat("리프레시 현재의상{0}", row->Current_dress);
    }
    RestartListing();
}

void PopupCostume::RestartListing() {
    // A listing that is still pausing between boxes would otherwise go on to write the previous
    // character's costumes into the shared boxes.
    mSpriteInitializer.Stop();
    if (IsActive()) mSpriteInitializer = StartTask(ListCostumes());
}

Task<> PopupCostume::ListCostumes() {
    // The last character may have filled more boxes. After five costumes, a character with three
    // would leave boxes 3 and 4 on show.
    for (const auto& box : mCostumeBox) box->SetActive(false);
    const auto character = CharacterTableManager::Instance().GetCharacterInfo(mCurrentSelectIdx);
    if (!character) co_return;

    const auto groups = Split(character->costumeGroupInfo, '/');
    for (int order = 0; order < std::ssize(groups); ++order) {
        const auto costume = ReadGroup(character->idx, order, groups[order]);
        // A malformed group ends the listing: if the third of five is bad, boxes 0 and 1 stay and
        // the last two groups aren't read.
        if (!costume) co_return;
        const bool shown = BoxAt(order)->SetCostumeBox(*costume, 0, mFadeDuration, mEaseType, true,
                                                       true, {}, Guard([this] { RefreshMarks(); }));
        // Only a box that was shown earns a pause. With the default interval of 0.25, four shown
        // boxes start at 0, 0.25, 0.5 and 0.75 seconds.
        if (shown) co_await Seconds(mInterval);
    }
}

Ref<CostumeBox> PopupCostume::BoxAt(int order) {
    // Orders arrive from 0 upwards without gaps, so at most one box is lacking: with three boxes
    // made, order 3 creates "Costume_3". A larger jump would make at() throw.
    if (order == std::ssize(mCostumeBox)) {
        const auto made = Instantiate("Prefabs/StoryUI/StoryUI_CostumeBox", mCostumeBoxContent);
        made->SetName(Format("Costume_{0}", order));
        mCostumeBox.push_back(made->GetComponent<CostumeBox>());
        mCostumeBox.back()->mBoxOrder = order;
    }
    return mCostumeBox.at(order);
}

void PopupCostume::RefreshMarks() {
    for (const auto& box : mCostumeBox) {
        // Hidden boxes may still hold a costume from an earlier listing, so they are passed over.
        if (box->IsActive()) box->Refresh();
    }
}

void PopupCostume::PlayEndAnimation() {
    // Only starts the animation; the panel isn't deactivated here.
    mAnimation->Play("SideUI_End");
}

void PopupCostume::OpenOptionPopup() {
    popups::BasePopupManager::Instance().OpenOptionPopup();
}

void PopupCostume::OpenShopPopup() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
}

}  // namespace quillmere::classic
