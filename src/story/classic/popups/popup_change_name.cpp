/*
 * Lets the player type new names for a character and pays for the change with gems. SetPopup takes
 * the record, keeps its names as originals and shows the fields whose bits are set in the name
 * type. A finished edit passes through OnEndEdit, which tidies the text and marks the field in
 * mValueChangedMask, and RefreshSubmit decides from that mask and the shown text whether the
 * submit button works. PurchaseBtnFunc then starts Send, unless the record is missing or the gems
 * fall short. OnDisable drops the record, so SetPopup has to be called for each opening.
 */
#include "story/classic/popups/popup_change_name.h"

#include "core/scene/bc_layer.h"
#include "core/words/banned_word_helper.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "engine/canvas/button.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "popups/base_popup_manager.h"
#include "records/user/character_server_table.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "story/tables/row_type.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::classic {

using namespace engine;
using NameType = Enums::eStoryCharacterNameType;

namespace {

// A Korean surname and given name are each a few syllables, so five letters hold either; a name
// in the Latin alphabet needs the longer limit in both fields ("Jennifer").
constexpr int kLimitWithSurname = 5;
constexpr int kLimitOfOneName = 10;

/// The wallet's gems, which the older store's inventory names too.
const auto& Gems() {
    return session::CacheDataManager::Instance().inventory.gem;
}

// Compares the whole value, not single bits. A combination without a case of its own gives
// nullptr, which ShowHeading turns into an empty title and description.
const char* DescriptionOf(NameType nameType) {
    switch (nameType) {
        case NameType::Name: return "{Story_Popup_ChangeName_Description_Name}";
        case NameType::Surname: return "{Story_Popup_ChangeName_Description_Surname}";
        case NameType::Nickname: return "{Story_Popup_ChangeName_Description_Nickname}";
        default: return nullptr;
    }
}

// Spaces go before the cut, so they don't use up the limit: with a limit of 5, "Je nni" becomes
// "Jenni". Code points above U+FFFF go too, which leaves one UTF-16 unit per character, so the cut
// can't split a surrogate pair.
std::string Tidied(std::string_view typed, int limit) {
    std::u32string text = ToUtf32(typed);
    std::erase_if(text, [](char32_t c) {
        return c == U' ' || c > U'\uFFFF' || (c >= U'\u1F30' && c <= U'\u1F5F');
    });
    return Utf16Truncate(ToUtf8(text), limit);
}

// Passes only text that the banned-word filter returns unchanged and that holds nothing but Latin
// letters and whole Hangul syllables. "Anna2" fails for its digit, and a lone consonant such as
// "ㅋ" fails because it lies outside 가-힣.
bool IsAllowed(const std::string& names) {
    static const Regex kNotALetter("[^a-zA-Z가-힣]");
    return core::BannedWordHelper::Filter(names) == names && !kNotALetter.IsMatch(names);
}

}  // namespace

QM_COMPONENT(PopupChangeName);

void PopupChangeName::Describe(Schema<PopupChangeName>& s) {
    QM_FIELD(mTitle);
    QM_FIELD(mDescription);
    QM_FIELD(mHaveGem);
    QM_FIELD(mNeedGem);
    QM_FIELD(mNotEnoughText);
    QM_FIELD(mPurchaseBtnText);
    QM_FIELD(mSur);
    QM_FIELD(mName);
    QM_FIELD(mNickname);
    QM_FIELD(mSubmit);
    QM_FIELD(mLayer);
    QM_METHOD(PurchaseBtnFunc);
}

// The parts refer to the members themselves, so a copy kept by a listener still reads the current
// original and field text.
std::array<PopupChangeName::NamePart, 3> PopupChangeName::Parts() const {
    return {{{NameType::Sur, *mSur, mOrgSur},
             {NameType::Name, *mName, mOrgName},
             {NameType::Nickname, *mNickname, mOrgNickname}}};
}

void PopupChangeName::OnEnable() {
    // Read before subscribing, because ShowGems compares against it. A cost that doesn't parse
    // counts as 0.
    needGem =
        TryParseInt(session::ServerDataManager::Instance().COST_CHARACTER_NAME_CHANGE).value_or(0);
    mGemWatch = Gems().Subscribe(*this, [this](int gems) { ShowGems(gems); });
}

void PopupChangeName::OnDisable() {
    mCurrentCharacterTable = nullptr;
    mGemWatch.Dispose();
}

void PopupChangeName::ShowGems(int gems) {
    // Having exactly the price is enough. PurchaseBtnFunc makes the same comparison, so the "buy
    // gem" label and the way to the shop go together.
    const bool isShort = gems < needGem;
    mHaveGem->SetText(ui::AmountText(gems));
    mNeedGem->SetText(ui::AmountText(needGem));
    mNotEnoughText->SetActive(isShort);
    mPurchaseBtnText->SetLocalizedText(isShort ? "{buy_gem}" : "{Story_Popup_ChangeName_Apply}");
}

void PopupChangeName::SetPopup(std::shared_ptr<records::CharacterServerTable> cst,
                               NameType nameType) {
    // The names are copied before the record is moved into its member, since cst is null after the
    // move. A null record gives three empty originals.
    mOrgSur = cst ? cst->LastName.Get() : "";
    mOrgName = cst ? cst->FirstName.Get() : "";
    mOrgNickname = cst ? cst->NickName.Get() : "";
    mCurrentCharacterTable = std::move(cst);
    mShownMask = static_cast<int>(nameType);
    mValueChangedMask = 0;
    const bool withSurname = mShownMask & static_cast<int>(NameType::Sur);
    const bool korean = !session::CacheDataManager::Instance().isGlobal();
    mLengthLimit = withSurname && korean ? kLimitWithSurname : kLimitOfOneName;

    ShowHeading(nameType);
    for (const NamePart& part : Parts()) {
        // SetPopup may run many times on the same fields. Without this, one edit would call a
        // listener for every earlier opening.
        part.field.onEndEdit.RemoveAllListeners();
        part.field.SetActive(mShownMask & part.Bit());
        part.field.SetCharacterLimit(mLengthLimit);
        // An unset name is shown as blank, but its original keeps the marker, and that is what
        // NameToSend returns if the field stays blank.
        part.field.SetTextWithoutNotify(part.original == tables::kNotSet ? "" : part.original);
        part.field.onEndEdit.Add(*this, [this, part](const std::string&) { OnEndEdit(part); });
    }
    RefreshSubmit();
}

void PopupChangeName::ShowHeading(NameType nameType) {
    const char* description = DescriptionOf(nameType);
    mTitle->SetLocalizedText(description ? "{Story_Popup_ChangeName_Title}" : "");
    mDescription->SetLocalizedText(description ? description : "");
}

void PopupChangeName::OnEndEdit(const NamePart& part) {
    const std::string name = Tidied(part.field.GetText(), mLengthLimit);
    part.field.SetTextWithoutNotify(name);
    // Compares the tidied text, so going back to the old name undoes the change: with "Mina" as
    // the original, typing "Mi na" clears the bit again.
    if (name == part.original || IsBlank(name)) {
        mValueChangedMask &= ~part.Bit();
    } else {
        mValueChangedMask |= part.Bit();
    }
    RefreshSubmit();
}

void PopupChangeName::RefreshSubmit() {
    std::string names;
    for (const NamePart& part : Parts()) {
        // Hidden fields are left out, so an original the player can't see or edit doesn't block
        // the button.
        if (mShownMask & part.Bit()) names += part.field.GetText();
    }
    mSubmit->SetInteractable(mValueChangedMask != 0 && IsAllowed(names));
}

std::string PopupChangeName::NameToSend(const NamePart& part) const {
    return mValueChangedMask & part.Bit() ? part.field.GetText() : part.original;
}

void PopupChangeName::PurchaseBtnFunc() {
    if (!mCurrentCharacterTable) {
        ui::Toast("{Story_Popup_ChangeName_Not_Exist_Character_Info}");
    } else if (Gems().Get() < needGem) {
        popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
    } else if (!mSending) {
        // The handle of the running request keeps a second press from sending the change twice.
        mSending = StartTask(Send());
    }
}

Task<> PopupChangeName::Send() {
    const auto [sur, name, nickname] = Parts();
    const auto renamed = co_await net::NetworkStory::Instance().ChangeCharacterName(
        mCurrentCharacterTable->Seq_character, NameToSend(sur), NameToSend(name),
        NameToSend(nickname), false);
    // After a failed request the popup stays open with the typed names, and the player can press
    // again.
    if (renamed) mLayer->EndLayer();
}

}  // namespace quillmere::classic
