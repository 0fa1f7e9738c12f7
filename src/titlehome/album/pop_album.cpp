/*
 * Runs the album popup of a title: character profiles, the renaming of a character, and
 * illustrations. The profile page makes an icon for each profile row, and a click on one comes
 * back through a callback that fills in the details. Its rename button opens PopNameChange, which
 * checks the input and the gems, sends the request, and calls back so that the name is read again.
 * An illustration tile asks the server which bundle it needs, loads it, and opens IllustScript on
 * the result.
 */
#include "titlehome/album/pop_album.h"

#include <fmt/format.h>

#include "core/constants.h"
#include "core/debug.h"
#include "core/scene/popup_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/words/banned_word_helper.h"
#include "engine/base/regex.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "records/user/character_name.h"
#include "records/user/character_server_table.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_profile_table_manager.h"
#include "titlehome/album/illust_script.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/dressroom.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::titlehome {

using namespace engine;
using popups::BasePopupManager;
using session::Store;

namespace {

// The name type that has a surname besides the name; the others use the name field alone.
constexpr int kSurnameType = 3;
// The limits hold for each input field, so a joined surname and name can be twice as long.
constexpr int kGlobalNameLength = 10;
constexpr int kKoreanNameLength = 5;
// A profile whose name contains this is shown under the name from the player's data, and can be
// renamed.
constexpr const char* kPlayerNameToken = "@NAME";

void Write(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(value);
}

std::shared_ptr<Sprite> SpriteNamed(const std::string& name) {
    return session::AssetManager::Instance().getObject<Sprite>(name);
}

}  // namespace

// Cuts each "-2" it meets, inside longer text too: "a-2b-2" becomes "ab". The search goes on from
// the cut, so a "-2" that forms across it stays: "--22" ends as "-2".
std::string WithoutPlaceholder(std::string text) {
    for (auto at = text.find("-2"); at != std::string::npos; at = text.find("-2", at)) {
        text.erase(at, 2);
    }
    return text;
}

std::string ActionCharacterName(const std::string& lastName, const std::string& firstName,
                                const std::string& defaultName, bool global) {
    if (firstName.empty()) return defaultName;
    return records::GivenName(lastName, firstName, global);
}

// Gives the wording key of the first rule the input breaks, or nullopt when the name is accepted.
// `lastText` comes from the name field and is required for every type; `firstText` is the surname
// and counts only for kSurnameType. There a missing name gives 27 and a missing surname 28, while
// for the other types a missing name gives 28.
std::optional<std::string> NameRefusal(int nameType, const std::string& lastText,
                                       const std::string& firstText, bool korean) {
    const bool surname = nameType == kSurnameType;
    if (surname && lastText.empty()) return "{Text_mes_27}";
    if ((surname ? firstText : lastText).empty()) return "{Text_mes_28}";
    // The surname goes first, and both are checked as one string, so a banned word split across
    // the two fields is found.
    const std::string name = (surname ? firstText : std::string()) + lastText;
    using core::BannedWordHelper;
    if (BannedWordHelper::Filter(name, "", BannedWordHelper::LanguageCode::All,
                                 BannedWordHelper::CountryCode::All,
                                 BannedWordHelper::Usage::all) != name) {
        return "{Text_mes_29}";
    }
    // Only Latin letters and complete Hangul syllables pass; digits, spaces and a lone consonant
    // such as "ㄱ" are refused. The pattern is built once, on first use.
    static const Regex kNotALetter("[^a-zA-Z가-힣]");
    if (korean && kNotALetter.IsMatch(name)) return "{not_use_incompletion}";
    return std::nullopt;
}

// ---- PreCharIcon

QM_COMPONENT(PreCharIcon);

void PreCharIcon::Describe(Schema<PreCharIcon>& s) {
    QM_FIELD(Image_Icon);
    QM_FIELD(mChoice);
    QM_METHOD(OnClick);
}

// `row` must not be null, as its idx is read for the picture: idx 7 shows "Character_Small_c7".
// Reset comes first so that a reused icon does not keep its mark.
void PreCharIcon::CharIconSetting(ProfileRow row, CallBack callback) {
    Reset();
    mProfileData = std::move(row);
    mCallBack = std::move(callback);
    if (Image_Icon) {
        Image_Icon->ShowPicture(SpriteNamed(fmt::format("Character_Small_c{}", mProfileData->idx)));
    }
}

void PreCharIcon::Reset() {
    if (mChoice) mChoice->SetActive(false);
}

void PreCharIcon::Choice() {
    if (mChoice) mChoice->SetActive(true);
}

void PreCharIcon::OnClick() {
    if (mCallBack && mProfileData) mCallBack(mProfileData);
}

// ---- PopNameChange

QM_COMPONENT(PopNameChange);

void PopNameChange::Describe(Schema<PopNameChange>& s) {
    QM_FIELD(Text_myGem);
    QM_FIELD(mFirstName);
    QM_FIELD(mPopBox);
    QM_FIELD(mSurField);
    QM_FIELD(mNameField);
    QM_METHOD(OnClick);
}

// The gem amount is read once here and does not follow later changes. The box is 640 high with the
// surname field and 560 without it.
void PopNameChange::SetCharIndex(int character, int nameType, std::function<void(bool)> callback) {
    Write(Text_myGem, ui::AmountText(Store().inventory.gem.Get()));
    mCallBack = std::move(callback);
    mSeqCharcter = character;
    mNameType = nameType;
    const bool surname = nameType == kSurnameType;
    if (mFirstName) mFirstName->SetActive(surname);
    if (mPopBox) mPopBox->GetTransform().SetSizeDelta(Vec2(536, surname ? 640 : 560));
}

// Each opening starts with empty fields. Clearing mSending keeps a request from an earlier opening
// from blocking the button.
void PopNameChange::OnEnable() {
    const int limit = Store().isGlobal() ? kGlobalNameLength : kKoreanNameLength;
    for (const auto& field : {mSurField, mNameField}) {
        if (!field) continue;
        field->SetText("");
        field->SetCharacterLimit(limit);
    }
    mSending = false;
}

std::string PopNameChange::FieldText(const Ref<InputField>& field) const {
    return field ? field->GetText() : "";
}

// The name is checked before the gems, so a refused name never leads to the gem offer. Having
// exactly kPrice gems is enough.
void PopNameChange::OnClick() {
    if (mSending) return;
    const std::string lastText = FieldText(mNameField);
    const std::string firstText = mNameType == kSurnameType ? FieldText(mSurField) : "";
    if (const auto refusal = NameRefusal(mNameType, lastText, firstText, !Store().isGlobal())) {
        ui::Toast(*refusal);
        return;
    }
    if (Store().inventory.gem.Get() < kPrice) {
        popups::OfferGemsFor(popups::MissingGems(kPrice), core::NoLeadsTo::FreeGems);
        return;
    }
    // The surname goes as "last_name", the name as "first_name".
    StartTask(Send(firstText, lastText));
}

// Takes the strings by value because the coroutine can outlive the locals of OnClick. On failure
// the popup stays open with its input and the callback is not run, so the player can try again.
Task<> PopNameChange::Send(std::string lastName, std::string firstName) {
    mSending = true;
    const auto renamed = co_await net::NetworkManager::Instance().ChangeCharacterName(
        mSeqCharcter, std::move(lastName), std::move(firstName), std::nullopt, false);
    mSending = false;
    if (!renamed) co_return;
    // ShowAlbum sets this; OpenAlbum does not, so it may be null.
    if (mDressRoom) mDressRoom->refreshName();
    ui::Toast("{Text_mes_30}");
    SetActive(false);
    if (mCallBack) mCallBack(true);
}

// ---- PopAlbum_Char

QM_COMPONENT(PopAlbum_Char);

void PopAlbum_Char::Describe(Schema<PopAlbum_Char>& s) {
    QM_FIELD(mCharContent);
    QM_FIELD(mIconTemplate);
    QM_FIELD(mScrollRect);
    QM_FIELD(mScrollChar);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_ex);
    QM_FIELD(Text_sumEx);
    QM_FIELD(Text_tag);
    QM_FIELD(Image_Thumnail);
    QM_FIELD(mBtnNameChange);
    QM_FIELD(PopName);
    QM_METHOD(OnClick);
}

// Uses the children already in the strip first and clones the template for the rest. The first
// profile is chosen after the loop, because CharatetChoice searches the icons and would find no
// match before they hold their profiles.
void PopAlbum_Char::OnStart() {
    Write(Text_Name, "");
    const auto& rows = tables::StoryProfileTableManager::Instance().Profiles();
    if (!mCharContent || !mIconTemplate) return;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Ref<Object> child = i < mCharContent->ChildCount()
                                      ? mCharContent->Child(i)
                                      : mIconTemplate->GetObject().Clone(mCharContent);
        child->SetName(fmt::format("Icon_{}", rows[i]->idx));
        child->SetActive(true);
        if (const auto icon = child->GetComponent<PreCharIcon>()) {
            icon->CharIconSetting(rows[i], Guard([this](ProfileRow row) { CharatetChoice(row); }));
        }
    }
    if (!rows.empty()) CharatetChoice(rows.front());
    FitStrip(static_cast<int>(rows.size()));
}

// Counts one spacing per icon, the last included. Ten icons of width 100 with spacing 10 need
// 1100; a screen of 1080 less padding of 20 leaves 1060, so the strip is moved to its start. A
// strip that fits keeps the layout it came with.
void PopAlbum_Char::FitStrip(int icons) {
    const auto layout = mCharContent->GetComponent<HorizontalLayoutGroup>();
    const float width = mIconTemplate->GetTransform().Size().x;
    const float spacing = layout ? layout->Spacing() : 0;
    const float padding = layout ? layout->GetPadding().left + layout->GetPadding().right : 0;
    // A strip wider than the screen is read from its first icon on.
    if (static_cast<float>(icons) * (width + spacing) <=
        static_cast<float>(Screen::Width()) - padding)
        return;
    // With the pivot on the left edge, the strip grows to the right when its width changes.
    mCharContent->GetTransform().SetPivot(Vec2(0, 1));
    if (mScrollChar) mScrollChar->SetHorizontalNormalizedPosition(0);
    Layout::RebuildNow(*mCharContent);
}

// Marks the icon of `row` and clears the others in one pass, matching by idx. The details change
// only when an icon matches. mNameType is set only for a character that can be renamed, since the
// rename button is hidden for the others.
void PopAlbum_Char::CharatetChoice(ProfileRow row) {
    if (!row || !mCharContent) return;
    for (const Ref<Object>& child : mCharContent->Children()) {
        const auto icon = child->GetComponent<PreCharIcon>();
        if (!icon || !icon->GetProfile()) continue;
        if (icon->GetProfile()->idx != row->idx) {
            icon->Reset();
            continue;
        }
        icon->Choice();
        // Must be set before UserCharacterName, which looks the character up by it.
        mCharIndex = row->idx;
        const bool chosen = row->name.find(kPlayerNameToken) != std::string::npos;
        if (mBtnNameChange) mBtnNameChange->SetActive(chosen);
        if (chosen) {
            mNameType = row->nameType;
            UserCharacterName();
        } else {
            Write(Text_Name, row->name);
        }
        Write(Text_ex, row->explanation);
        Write(Text_sumEx, WithoutPlaceholder(row->sub_explanation));
        Write(Text_tag, WithoutPlaceholder(row->tag));
        if (Image_Thumnail) {
            Image_Thumnail->ShowPicture(SpriteNamed(fmt::format("Character_Large_c{}", row->idx)),
                                        NoPicture::Own, ImageType::Simple);
        }
    }
    if (mScrollRect) mScrollRect->SetVerticalNormalizedPosition(1);
}

std::string PopAlbum_Char::OldName() const {
    const auto server =
        tables::CharacterTableManager::Instance().GetCharacterServerTable(mCharIndex);
    return server ? server->FullName() : "";
}

// The argument is ignored: the name is read afresh each time. Classic titles take it from the
// character server table, others from the user's title data. A missing entry writes an empty name,
// so that the name of the character chosen before does not remain.
void PopAlbum_Char::UserCharacterName(bool) {
    if (Store().currentTitleIsClassic()) {
        Write(Text_Name, OldName());
        return;
    }
    const auto user = Store().userData();
    const auto character = user ? user->GetUserTitleCharacterData(mCharIndex) : nullptr;
    if (!character) {
        Write(Text_Name, "");
        return;
    }
    Write(Text_Name, ActionCharacterName(character->lastName.Get(), character->firstName.Get(),
                                         character->localizationName.Get(), Store().isGlobal()));
}

void PopAlbum_Char::OnClick() {
    if (!PopName) return;
    PopName->SetActive(true);
    PopName->SetCharIndex(mCharIndex, mNameType,
                          Guard([this](bool result) { UserCharacterName(result); }));
}

// ---- Preillust

QM_COMPONENT(Preillust);

void Preillust::Describe(Schema<Preillust>& s) {
    QM_FIELD(btn_illust);
    QM_FIELD(Image_Thumnail);
    QM_FIELD(mLock);
    QM_METHOD(OnClick);
}

// The picture is set for a locked illustration too; only the lock and the disabled button tell it
// apart.
void Preillust::IllustThumnailSettung(const std::string& id, bool obtained) {
    mIllustId = id;
    if (btn_illust) btn_illust->SetInteractable(obtained);
    if (mLock) mLock->SetActive(!obtained);
    if (Image_Thumnail) Image_Thumnail->ShowPicture(SpriteNamed(id + "_mp"));
}

void Preillust::OnClick() {
    // mLoading is set from the request to the end of the download, so a second click does not
    // start a second load.
    if (mIllustId.empty() || mLoading || (btn_illust && !btn_illust->Interactable())) return;
    StartTask(Show());
}

Task<> Preillust::Show() {
    mLoading = true;
    const auto answer =
        co_await net::NetworkManager::Instance().UserIllustData(Store().seqTitle, mIllustId);
    // Without this reset the tile would ignore every later click.
    if (!answer || !answer.value) {
        mLoading = false;
        co_return;
    }
    mIllustName = answer.value->id;
    core::UIControlManager::Instance().mCurrentIllustName = mIllustName;
    Debug::Log("##Set Illust : " + mIllustName);
    mTempPath = core::Constants::AssetBundlePath(answer.value->url);
    auto& control = core::UIControlManager::Instance();
    control.ShowIndicator(true);
    // Carries the result of the bundle callback into the coroutine. The indicator and mLoading are
    // reset before that result is tested, so the tile can be clicked again after a failed
    // download.
    Future<bool> loaded;
    session::AssetManager::Instance().assetBundleRequest(
        mTempPath, answer.value->version, Store().seqTitle,
        [done = loaded.Setter()](bool success, int) { done(success); });
    const bool success = co_await loaded.Or(false);
    control.ShowIndicator(false);
    mLoading = false;
    if (success) {
        IllustScript::OpenIllust(
            mTempPath, session::AssetManager::Instance().getTemplate(mIllustName), mIllustName);
    }
}

// ---- PopAlbum_Illust

QM_COMPONENT(PopAlbum_Illust);

void PopAlbum_Illust::Describe(Schema<PopAlbum_Illust>& s) {
    QM_FIELD(mTemplate);
    QM_FIELD(mContent);
}

// Does nothing until the user data is there. An entry takes the child at its own position if there
// is one, and a clone of the template otherwise. Only the exact "Y" makes a tile clickable.
void PopAlbum_Illust::Build() {
    const auto user = Store().userData();
    if (!user || !mContent || !mTemplate) return;
    const auto& entries = user->userIllustPopupInfoData;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (!entries[i]) continue;
        const Ref<Object> child = i < mContent->ChildCount()
                                      ? mContent->Child(i)
                                      : mTemplate->GetObject().Clone(mContent);
        child->SetName(fmt::format("Illust_{}", i + 1));
        child->SetActive(true);
        if (const auto thumbnail = child->GetComponent<Preillust>()) {
            thumbnail->IllustThumnailSettung(entries[i]->id, entries[i]->is_obtain == "Y");
        }
    }
}

// ---- PopAlbum

QM_COMPONENT(PopAlbum);
QM_POPUP(PopAlbum, "Popup_Album", "home/PopAlbum", Panel::Home);

void Dressroom::OpenAlbum() {
    Provide<PopAlbum>()->SetActive(true);
}

void DressRoomPopupManager::ShowAlbum() {
    const auto album = mPopups.Provide<PopAlbum>(&GetObject());
    // The rename popup can still be inactive at this point, and a search of active objects alone
    // would miss it.
    if (const auto rename = album->GetComponentInChildren<PopNameChange>(Inactive::Include)) {
        rename->SetDressRoom(GetComponentInParent<DressRoomManager>());
    }
    album->SetActive(true);
}

void PopAlbum::Describe(Schema<PopAlbum>& s) {
    s.Base<UILayer>();
    QM_FIELD(mProfileBtn);
    QM_FIELD(mProfileContent);
    QM_FIELD(mIllust);
}

// For the title without profiles, hides the profile button and page and switches the illustration
// toggle on, so that a page is still selected. Other titles keep the setup they came with.
void PopAlbum::OnStart() {
    if (Store().seqTitle != kTitleWithoutProfiles) return;
    if (mProfileBtn) mProfileBtn->SetActive(false);
    if (mProfileContent) mProfileContent->SetActive(false);
    if (mIllust) mIllust->SetIsOn(true);
}

}  // namespace quillmere::titlehome
