/*
 * Fills three panels of the home: the current character's name and main unique factor, the chapter
 * block with its start button and ticket price, and the toggles that decide which menu entries a
 * title offers. The first two listen: Bind subscribes to a property, and a change redraws the
 * panel through the Show methods. Summary keeps one character id that the name and factor lookups
 * read, so a change of character replaces that id together with the name and factor subscriptions.
 * The menu part only passes flags on to its toggles.
 */
#include "core/debug.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/character_base.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/rows/spine_character_table.h"
#include "titlehome/character_name.h"
#include "titlehome/dressroom.h"
#include "titlehome/factor_values.h"
#include "titlehome/progress/status_display.h"
#include "titlehome/story_ticket.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;
using tables::CharacterTableManager;
using ui::TextTranslator;

namespace {

// The children of the chapter panel's button root.
constexpr int kStartVariant = 0;
// ShowRoute compares these values with the children's sibling indices, so the order of the
// children in the layout must match. A child at index 1 is shown by neither value.
constexpr int kWaitingVariant = 2;

// A toggle that the layout leaves unbound is skipped, so a panel may lack some of them.
void Switch(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

}  // namespace

// ---- Summary

void Dressroom::Summary::Describe(Schema<Summary>& s) {
    QM_FIELD(mToggleTopMenu);
    QM_FIELD(mToggleMainUniqueFactor);
    QM_FIELD(mTitleWhite);
    QM_FIELD(mTitleDark);
    QM_FIELD(mLogo);
    QM_FIELD(mStatusDisplays);
}

// Both texts get the same words, and either may be absent from the layout. What is kept is the
// translated text, not the key.
void Dressroom::Summary::SetTitle(std::string_view title) {
    mTitle = TextTranslator::Translate(title);
    if (mTitleWhite) mTitleWhite->SetText(mTitle);
    if (mTitleDark) mTitleDark->SetText(mTitle);
}

void Dressroom::Summary::SetShowTitleText(bool show) {
    mShowTitleText = show;
    SetTitle(mTitle);
}

// The logo is used without a check here and in SetLogo, so the layout must bind it, unlike the two
// title texts.
void Dressroom::Summary::SetShowTitleLogo(bool show) {
    mLogo->SetActive(show);
}

void Dressroom::Summary::SetLogo(std::shared_ptr<Sprite> logo) {
    mLogo->ShowPicture(std::move(logo), NoPicture::None);
}

void Dressroom::Summary::SetIsDarkColor(bool dark) {
    Switch(mToggleTopMenu, dark);
}

// A display that has no range under this id is passed over, so one call serves displays with
// different sets of ranges.
void Dressroom::Summary::SetStatusDisplay(int id, int value) {
    for (const auto& display : mStatusDisplays) {
        if (auto* range = display->Values(id)) range->SetValue(value);
    }
}

// An empty list changes the label alone and leaves the ranges as they were.
void Dressroom::Summary::SetStatusDisplay(std::string_view label,
                                          const std::vector<Range>& rangeValues) {
    for (const auto& display : mStatusDisplays) {
        display->SetLabel(label);
        for (const Range& range : rangeValues) {
            display->SetValues(range.position, range.description, range.value, range.min, range.max,
                               true);
        }
    }
}

void Dressroom::Summary::Bind(const Tracked& owner,
                              const Property<Ref<classic::CharacterBase>>& currentCharacter) {
    // The old subscription ends first, so binding again does not leave two observers redrawing the
    // panel.
    mCurrentCharacterDisposable.Dispose();
    // The observer holds owner by reference and uses it on later changes, so owner must live as
    // long as the subscription.
    mCurrentCharacterDisposable =
        currentCharacter.Subscribe(owner, [this, &owner](const auto& figure) {
            // While there is no figure, the panel goes on showing the last character.
            if (figure) ShowCharacter(owner, figure->id());
        });
}

void Dressroom::Summary::ShowCharacter(const Tracked& owner, int id) {
    const auto showName = [this](const std::string&) { ShowName(); };
    // One body for two unrelated record types: the classic row takes three name observers, the
    // player's record four. Everything else is handled alike.
    const auto follow = [&](const auto& character, const auto&... nameObservers) {
        // An id without a record returns before anything is touched, so the previous id and its
        // subscriptions stay in force.
        if (!character) return;
        // The id comes first, because CharacterName and the factor lookups below read it rather
        // than take a parameter.
        mCurrentCharacterId = id;
        mCharacterNameDisposable.Dispose();
        mCharacterNameDisposable = character->Subscribe(owner, nameObservers...);
        ShowMainFactor();
        WatchMainFactor(owner);
    };
    if (Store().currentTitleIsClassic()) {
        follow(CharacterTableManager::Instance().GetCharacterServerTable(id), showName, showName,
               showName);
    } else {
        follow(Store().userData()->GetUserTitleCharacterData(id), showName, showName, showName,
               showName);
    }
}

// Empty when the id has no record. Outside classic titles the record only proves that the
// character exists for the player; the name itself comes from NewerCharacterName.
std::string Dressroom::Summary::CharacterName() const {
    if (Store().currentTitleIsClassic()) {
        const auto row =
            CharacterTableManager::Instance().GetCharacterServerTable(mCurrentCharacterId);
        return row ? row->FullName() : "";
    }
    const auto character = Store().userData()->GetUserTitleCharacterData(mCurrentCharacterId);
    return character ? NewerCharacterName(mCurrentCharacterId) : "";
}

void Dressroom::Summary::ShowName() {
    SetStatusDisplay(CharacterName());
}

// Looks the factor up anew on each call. Without one it turns the toggle off, logs and returns,
// and the displays are not written.
void Dressroom::Summary::ShowMainFactor() {
    const std::string name = CharacterName();
    const auto factor = Store().GetMainUniqueFactor(mCurrentCharacterId);
    Switch(mToggleMainUniqueFactor, factor != nullptr);
    if (!factor) {
        const std::string named =
            Store().currentTitleIsClassic() ? name : FigureName(mCurrentCharacterId);
        return Debug::Log("Summary : 메인 유니크 팩터 정보가 없습니다. (" + named + ")");
    }
    // A classic title's factor counts what its collection adds as well, as its progress does.
    const int value = TotalFactorValue(factor->seqFactor);
    // The position and the minimum keep the defaults of Range. The value is not capped here, so
    // the sum may exceed maxValue when it reaches the display.
    SetStatusDisplay(name,
                     {{.description = factor->name, .value = value, .max = factor->maxValue}});
}

void Dressroom::Summary::WatchMainFactor(const Tracked& owner) {
    // Both subscriptions end before the lookup, so a character without a main factor is left with
    // none instead of keeping those of the character before.
    mStoryFactorDisposable.Dispose();
    mUniqueFactorDisposable.Dispose();
    const auto factor = Store().GetMainUniqueFactor(mCurrentCharacterId);
    if (!factor) return;

    // The value shown includes a linked story factor, so a notification from the story table
    // redraws it too, whatever row changed.
    mStoryFactorDisposable = tables::StoryFactorTableManager::Instance().Subscribe(
        owner, [this](const auto&) { ShowMainFactor(); });
    // The observer receives the key of the factor that changed and ignores the others. The watched
    // key is copied, so the lambda does not depend on the factor record.
    const auto onChange = [this, watched = factor->seqFactor](std::int64_t key, const auto&...) {
        if (key == watched) ShowMainFactor();
    };
    mUniqueFactorDisposable =
        Store().userData()->Subscribe(owner, {.uniqueFactorObserver = onChange});
}

// The observers behind these subscriptions call back into this panel, so they must not outlive it.
void Dressroom::Summary::Dispose() {
    mCurrentCharacterDisposable.Dispose();
    mUniqueFactorDisposable.Dispose();
    mCharacterNameDisposable.Dispose();
    mStoryFactorDisposable.Dispose();
}

// ---- MainScenario

void Dressroom::MainScenario::Describe(Schema<MainScenario>& s) {
    QM_FIELD(mChapter);
    QM_FIELD(mTitle);
    QM_FIELD(mStartButtonsRoot);
    QM_FIELD(mStoryTicketUI);
    QM_FIELD(mStoryTicketPrice);
    QM_FIELD(mStoryTicketIcon);
}

void Dressroom::MainScenario::Bind(const Tracked& owner, const Property<Route>& currentRoute) {
    Dispose();
    mCurrentRouteDisposable =
        currentRoute.Subscribe(owner, [this](const Route& route) { ShowRoute(route); });
}

// An empty route clears the title and puts -1 into the chapter phrase. It also rules out both
// reading again and a ticket price.
void Dressroom::MainScenario::ShowRoute(const Route& route) {
    mChapter->SetText(ui::Phrase("{UI_LOBBY_EPISODE_INFO_DESC}", route ? route->seqChapter : -1));
    mTitle->SetText(route ? route->title : "");

    const auto opening = Store().OpenChapterCheck();
    if (!opening.open) {
        // The waiting variant must contain an "lbDate" with a Text, as neither is checked. The
        // start variant may lack its "Label".
        const auto date = mStartButtonsRoot->Child(kWaitingVariant)->FindDeep("lbDate");
        date->GetComponent<Text>()->SetText(opening.openDate);
    }
    // The last chapter, read to its end already, is offered to be read again.
    const auto title = Store().currentTitleData();
    // With a total_turn of 20, chapter 20 counts once its end is recorded; chapter 19, or chapter
    // 20 still unfinished, is offered as a normal start.
    const bool readAgain = route && title && route->seqChapter == title->total_turn &&
                           title->GetChapterEnd(route->seqChapter);
    if (const auto label = mStartButtonsRoot->Child(kStartVariant)->FindDeep("Label"))
        if (const auto text = label->GetComponent<Text>())
            text->SetText(
                TextTranslator::Translate(readAgain ? "{home_read_again}" : "{home_start}"));
    const int shown = opening.open ? kStartVariant : kWaitingVariant;
    // A closed chapter gives 2, so child 2 is turned on and its siblings off.
    for (const auto& variant : mStartButtonsRoot->Children()) {
        variant->SetActive(variant->SiblingIndex() == shown);
    }
    // The price is worked out only with an open chapter, a route and a title, since the call
    // dereferences the last two.
    ShowTicketPrice(opening.open && route && title ? StoryTicketPriceOf(*title, route->seqChapter)
                                                   : StoryTicketPrice{});
}

// The text and icon are refreshed only while a price is shown.
void Dressroom::MainScenario::ShowTicketPrice(const StoryTicketPrice& price) {
    if (!mStoryTicketUI) return;
    mStoryTicketUI->SetActive(price.shown);
    if (!price.shown) return;
    if (mStoryTicketPrice) mStoryTicketPrice->SetText(price.Text());
    if (mStoryTicketIcon) mStoryTicketIcon->ShowPicture(StoryTicketIcon());
}

// ---- MenuSwitch

void Dressroom::MenuSwitch::Describe(Schema<MenuSwitch>& s) {
    QM_FIELD(mToggleResetScenario);
    QM_FIELD(mToggleDate);
    QM_FIELD(mToggleCloset);
    QM_FIELD(mToggleCollection);
    QM_FIELD(mToggleDisplayCharacter);
    QM_FIELD(mToggleProgress);
    QM_FIELD(mToggleSummon);
    QM_FIELD(mCharacterControlPanel);
}

// Summoning is left out because it depends on the current character, not on the title; SummonCheck
// sets it through SetCanSummon.
void Dressroom::MenuSwitch::SetFromTitle(const records::TitleData& title) const {
    Switch(mToggleResetScenario, title.canResetScenario);
    Switch(mToggleDate, title.hasDate);
    Switch(mToggleCloset, title.hasCloset);
    Switch(mToggleCollection, title.hasCollection);
    Switch(mToggleDisplayCharacter, title.doDisplayCharacter);
    Switch(mToggleProgress, title.hasProgress);
}

void Dressroom::MenuSwitch::SetCanSummon(bool can) const {
    Switch(mToggleSummon, can);
}

void Dressroom::MenuSwitch::SetExistMultipleCharacters(bool exist) const {
    if (mCharacterControlPanel) mCharacterControlPanel->SetActive(exist);
}

}  // namespace quillmere::titlehome
