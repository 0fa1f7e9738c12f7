/*
 * Builds a closet page of costume boxes for each character on the costume sale list and keeps the
 * shown character dressed to match. Initialize makes the tabs, SelectCharacter switches between
 * them, and Refresh starts the task that fills the current page from the character's costume
 * command list. Everything below the tabs looks up its data through mCurrentSelectIdx, so that
 * index must be set before a page is filled. A box is tied to its command only by its position in
 * the ordered list, which a box's callbacks use again to find the costume to put on.
 */
#include "titlehome/closet/closet_panel.h"

#include <stdexcept>

#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_element.h"
#include "engine/scene/schema.h"
#include "story/classic/popups/character_tap_btn.h"
#include "story/classic/popups/costume_box.h"
#include "story/classic/stage/character.h"
#include "story/tables/characters/character_table_manager.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {

using namespace engine;
using classic::CostumeBox;
using classic::CostumeInfo;
using tables::CharacterTableManager;

namespace {

// Also the index of the optional fifth field, the description.
constexpr std::size_t kRequiredFields = 4;

// The type is the third '@' field. A command with fewer than three fields, or with a third field
// that is not a number, has no type.
std::optional<int> GroupTypeOf(const std::string& command) {
    const auto fields = Split(command, '@');
    return fields.size() < 3 ? std::nullopt : TryParseInt(fields[2]);
}

}  // namespace

QM_COMPONENT(ClosetPanel);

void ClosetPanel::Describe(Schema<ClosetPanel>& s) {
    QM_FIELD(mTabContainer);
    QM_FIELD(mCharacter);
    QM_FIELD(mPrimalInterval);
    QM_FIELD(mInterval);
    QM_FIELD(mFadeDuration);
    QM_FIELD(mEaseType);
    QM_FIELD(mAnimator);
    QM_FIELD(mControlPanelDuration);
    QM_FIELD(mBlocker);
    QM_FIELD(mTabContentElement);
    QM_METHOD(Refresh);
}

// Sorts the '/'-separated commands by ascending group type. Box orders are indices into this
// result, so filling a page and handling a press must both go through here.
std::vector<std::string> ClosetPanel::OrderedCommands(const std::string& costumeList) {
    std::vector<std::string> commands = Split(costumeList, '/');
    // Insertion keeps the order of equals, and a command without a type is equal to every other.
    for (std::size_t i = 1; i < commands.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const auto before = GroupTypeOf(commands[j - 1]);
            const auto after = GroupTypeOf(commands[j]);
            // A command without a type also stops the ones behind it from moving past: types 2,
            // none, 1 stay in that order, while 2, 1, none becomes 1, 2, none.
            if (!before || !after || *before <= *after) break;
            std::swap(commands[j - 1], commands[j]);
        }
    }
    return commands;
}

void ClosetPanel::OnEnable() {
    mHideControlPanelTimer = mControlPanelDuration;
}

void ClosetPanel::OnDisable() {
    mHideControlPanel.Stop();
}

Task<> ClosetPanel::Initialize() {
    // A second run would add every tab again.
    if (mInit) co_return;
    mCharacterIndexToContainerIndex.clear();
    for (const int index : CharacterTableManager::Instance().GetCostumeSaleCharacterList()) {
        const int number = mTabContainer->Add();
        const auto tab = mTabContainer->GetTab<classic::CharacterTapBtn>(number - 1);
        // A character skipped here gets no map entry, so currentContainer returns null for it and
        // its page is never filled.
        if (!tab) continue;
        mCharacterTapBtns.push_back(tab);
        tab->SetObject(index, Guard([this, index] { SelectCharacter(index); }));
        // The stored number is one more than the tab's index. Activate and GetTab take it less
        // one, while currentContainer uses it as it is for the child index under the container
        // root.
        mCharacterIndexToContainerIndex[index] = number;
    }
    mTabContainer->Activate(0);
    if (!mCharacterTapBtns.empty()) mCharacterTapBtns.front()->Run();
    mInit = true;
}

void ClosetPanel::SelectCharacter(int index) {
    // Choosing the current character again does not refill its page; Refresh does that.
    if (index == mCurrentSelectIdx) return;
    mCurrentSelectIdx = index;
    for (const auto& tab : mCharacterTapBtns) tab->SetSelectImg(tab->mCurrentIdx == index);
    if (const auto found = mCharacterIndexToContainerIndex.find(index);
        found != mCharacterIndexToContainerIndex.end()) {
        mTabContainer->Activate(found->second - 1);
    }
    Refresh();
}

// Stops the fill started by an earlier call before starting another. On an inactive panel no fill
// starts, and the page keeps its contents until a later call.
void ClosetPanel::Refresh() {
    if (const auto row =
            CharacterTableManager::Instance().GetCharacterServerTable(mCurrentSelectIdx)) {
        Debug::Log("리프레시 현재의상" + row->Current_dress);
    }
    mSpriteInitializer.Stop();
    if (GetObject().IsActive()) mSpriteInitializer = StartTask(initCostumeButtons());
}

// Null when the current character has no tab, or when the root has no child at the stored number.
Ref<Object> ClosetPanel::currentContainer() const {
    const auto found = mCharacterIndexToContainerIndex.find(mCurrentSelectIdx);
    if (found == mCharacterIndexToContainerIndex.end()) return nullptr;
    const auto root = mTabContainer->containerRoot();
    return found->second < root->ChildCount() ? root->Child(found->second) : nullptr;
}

Task<> ClosetPanel::initCostumeButtons() {
    const Ref<Object> page = currentContainer();
    const auto character = CharacterTableManager::Instance().GetCharacterInfo(mCurrentSelectIdx);
    if (!page || !character) co_return;
    const auto commands = OrderedCommands(character->costumeGroupInfo);
    // Child 0 is the template that new boxes are cloned from, so it is left alone. The others are
    // hidden first, so that boxes beyond the end of a shorter list stay hidden.
    for (int i = 1; i < page->ChildCount(); ++i) page->Child(i)->SetActive(false);

    float delay = mPrimalInterval;
    bool foundInUse = false;
    for (int i = 0; i < std::ssize(commands); ++i) {
        // A box that is not shown takes no step in the staggered fade. With a first delay of 0.2
        // and an interval of 0.1, three commands of which the second is not shown get 0.2, 0.3 and
        // 0.3.
        if (!initCostumeButton(i, i, commands[i], delay)) continue;
        // Only the first shown box in use dresses the character; later ones in use are passed
        // over.
        if (!foundInUse) {
            const auto box = getCostumeBoxOfCurrentCharacter(i);
            if (box && box->isUsed() && mCharacter) {
                foundInUse = true;
                const std::string costume = Split(commands[i], '@').front();
                mCharacter->NewCharacter(
                    mCurrentSelectIdx,
                    CharacterTableManager::Instance().GetCostumeInfo(mCurrentSelectIdx, costume),
                    Vec2(0), 1, false);
            }
        }
        delay += mInterval;
    }
}

// Fills the box with this order, cloning one if the page has none yet, and returns whether the box
// is shown. Throws when the command has fewer than four fields, which ends the fill and leaves the
// later boxes hidden.
bool ClosetPanel::initCostumeButton(int boxOrder, int groupIndex, const std::string& command,
                                    float delay) {
    const auto fields = Split(command, '@');
    if (fields.size() < kRequiredFields) {
        throw std::runtime_error(Format("command({0}) str.Length({1}) Exception({2})", command,
                                        fields.size(), "a costume needs four fields"));
    }
    const auto& tables = CharacterTableManager::Instance();
    const CostumeInfo info{.CharacterIdx = mCurrentSelectIdx,
                           .GroupIdx = groupIndex,
                           .Costume = tables.GetCostumeInfo(mCurrentSelectIdx, fields[0]),
                           .PurchaseKey = fields[1],
                           .CostumeGroupType = fields[2],
                           .CostumeName = fields[3],
                           .Description = fields.size() > kRequiredFields ? fields[4] : ""};
    Ref<CostumeBox> box = getCostumeBoxOfCurrentCharacter(boxOrder);
    if (!box) {
        const Ref<Object> page = currentContainer();
        const Ref<Object> made = page->Child(0)->Clone(page);
        made->SetName(Format("Costume_{0}", boxOrder));
        box = made->GetComponent<CostumeBox>();
        // The key by which later fills find this box again instead of cloning another.
        box->mBoxOrder = boxOrder;
    }
    // The purchase callback runs after this function has returned, so it holds its own copy of the
    // name.
    const std::string name = info.CostumeName;
    const bool shown =
        box->SetCostumeBox(info, delay, mFadeDuration, static_cast<Ease>(mEaseType), true, true, {},
                           Guard([this, box] { buttonStateUpdate(box); }), Guard([this, box, name] {
                               buttonStateUpdate(box);
                               core::UIControlManager::Instance().ShowToast(Format(
                                   ui::TextTranslator::Translate("{purchase_complete}"), name));
                           }));
    // Remembered even if the box is not shown, so that the next press can refresh the box that was
    // in use.
    if (box->isUsed()) mLastSelectedCostumeBox = box;
    return shown;
}

Ref<CostumeBox> ClosetPanel::getCostumeBoxOfCurrentCharacter(int boxOrder) const {
    const Ref<Object> page = currentContainer();
    if (!page) return nullptr;
    for (int i = 1; i < page->ChildCount(); ++i) {
        const auto box = page->Child(i)->GetComponent<CostumeBox>();
        if (box && box->mBoxOrder == boxOrder) return box;
    }
    return nullptr;
}

// Runs after a box is used or bought: refreshes the boxes involved, then dresses the character in
// the pressed box's costume.
void ClosetPanel::buttonStateUpdate(const Ref<CostumeBox>& box) {
    if (mBlocker) mBlocker->SetRaycastTarget(true);
    // The box used before must be refreshed while it is still remembered; the last line of this
    // method replaces it.
    if (mLastSelectedCostumeBox) mLastSelectedCostumeBox->Refresh();
    box->Refresh();
    const auto character = CharacterTableManager::Instance().GetCharacterInfo(mCurrentSelectIdx);
    const auto commands =
        character ? OrderedCommands(character->costumeGroupInfo) : std::vector<std::string>{};
    // Without character info the list is empty, so this test fails and the figure keeps its look.
    if (mCharacter && box->mBoxOrder < std::ssize(commands)) {
        const std::string costume = Split(commands[box->mBoxOrder], '@').front();
        // The composite still shows the old look: the parts show the new one.
        mCharacter->SetUseCombinedTexture(false);
        mCharacter->SetCharacter(
            mCurrentSelectIdx,
            CharacterTableManager::Instance().GetCostumeInfo(mCurrentSelectIdx, costume), Vec2(0),
            1);
    }
    if (mBlocker) mBlocker->SetRaycastTarget(false);
    mLastSelectedCostumeBox = box;
}

// A negative time stands for mControlPanelDuration; zero is passed on as zero.
void ClosetPanel::ShowControlPanel(float customTimer) {
    if (mTabContentElement && GetObject().Parent()) {
        mTabContentElement->SetMinWidth(GetObject().Parent()->GetTransform().Size().x);
    }
    mHideControlPanel.Stop();
    StartTask(showControlPanel(customTimer < 0 ? mControlPanelDuration : customTimer));
}

Task<> ClosetPanel::showControlPanel(float duration) {
    if (mAnimator) mAnimator->SetBool("isVisible", true);
    mHideControlPanelTimer = duration;
    // Waits a frame before first asking, so that the animator can act on the flag just set.
    // Without an animator the wait is that one frame.
    do {
        co_await EndOfFrame();
    } while (mAnimator && mAnimator->IsPlaying(0));
    mHideControlPanelTimer = duration;
}

}  // namespace quillmere::titlehome
