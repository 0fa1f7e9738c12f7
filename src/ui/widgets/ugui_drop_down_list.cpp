#include "ui/widgets/ugui_drop_down_list.h"

#include "core/debug.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "ui/layout/content_size_fit_with_child.h"

namespace quillmere::ui {

using namespace engine;

namespace {

template <class T>
Ref<T> PartOf(const Object& holder, std::string_view name) {
    const Ref<Object> child = holder.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

UGUIDropDownListItem::UGUIDropDownListItem(std::string caption, std::string id,
                                           std::shared_ptr<Sprite> image, bool disabled,
                                           std::function<void()> onSelect)
    : ID(std::move(id)),
      OnSelect(std::move(onSelect)),
      mCaption(std::move(caption)),
      mImage(std::move(image)),
      mIsDisabled(disabled) {}

void UGUIDropDownListItem::Describe(Schema<UGUIDropDownListItem>& s) {
    s.Field("Caption", &UGUIDropDownListItem::mCaption);
    s.Field("Image", &UGUIDropDownListItem::mImage);
    s.Field("IsDisabled", &UGUIDropDownListItem::mIsDisabled);
    QM_FIELD(ID);
}

UGUIDropDownListButton::UGUIDropDownListButton(Object& holder)
    : object(holder),
      button(holder.GetComponent<Button>()),
      text(PartOf<Text>(holder, "Text")),
      background(holder.GetComponent<Image>()),
      image(PartOf<Image>(holder, "Image")) {}

QM_COMPONENT(UGUIDropDownListItemLocalization);
QM_COMPONENT(UGUIDropDownList);

void UGUIDropDownList::Describe(Schema<UGUIDropDownList>& s) {
    QM_FIELD(disabledTextColor);
    QM_FIELD(Items);
    QM_FIELD(OverrideHighlighted);
    QM_FIELD(SelectFirstItemOnStart);
    QM_FIELD(_scrollBarWidth);
    QM_FIELD(_itemsToDisplay);
    QM_FIELD(OnSelectionChanged);
    QM_METHOD(ToggleDropdownPanel);
}

void UGUIDropDownList::OnCreate() {
    // After the input of the frame is read, and before the screens ask for the back key, which
    // would close the popup that holds the list.
    Input& input = Input::Current();
    World::Current().On(Phase::Input).Add(*this, [this, &input] {
        if (_isPanelActive && GetObject().IsActive() && input.TakeBackPress()) {
            ShowPanel(false);
        }
    });
}

void UGUIDropDownList::OnStart() {
    Initialize();
    if (!SelectFirstItemOnStart || Items.empty()) return;
    ToggleDropdownPanel(false);
    OnItemClicked(0);
}

// Shown again, its screen would otherwise open under the list's dimmer.
void UGUIDropDownList::OnDisable() {
    ShowPanel(false);
}

bool UGUIDropDownList::Initialize() {
    const bool complete = FindParts();
    if (!complete) {
        Debug::LogError(
            "Something is setup incorrectly with the dropdownlist component causing a Null "
            "Reference Exception");
    }
    // Buttons of an earlier set-up would stay in the panel beside the new ones.
    for (const auto& item : std::exchange(_panelItems, {})) {
        if (item.object) item.object->DestroyImmediate();
    }
    RebuildPanel();
    RedrawPanel();
    return complete;
}

bool UGUIDropDownList::FindParts() {
    bool complete = true;
    const auto require = [&](bool found, std::string_view what) {
        if (!found) Debug::LogErrorFormat("The drop-down list {0} has no {1}", Name(), what);
        complete &= found;
    };
    const auto part = [&](std::string_view path) {
        Ref<Object> found = GetObject().Find(path);
        require(static_cast<bool>(found), path);
        return found;
    };

    if (const auto main = part("MainButton")) _mainButton = UGUIDropDownListButton(*main);
    _overlayRT = part("Overlay");
    _scrollPanelRT = part("Overlay/ScrollPanel");
    _itemsPanelRT = part("Overlay/ScrollPanel/Viewport/Items");
    _itemTemplate = part("ItemTemplate");
    _scrollBarRT = GetObject().Find("Overlay/ScrollPanel/Scrollbar");
    _slidingAreaRT = GetObject().Find("Overlay/ScrollPanel/Scrollbar/SlidingArea");
    ShowPanel(false);
    if (_itemTemplate) _itemTemplate->SetActive(false);

    const auto canvas = GetComponentInParent<Canvas>();
    require(static_cast<bool>(canvas), "canvas");
    if (canvas) _canvasRT = canvas->GetObject();

    const auto view = PartOf<ScrollView>(GetObject(), "Overlay/ScrollPanel");
    require(static_cast<bool>(view), "scroll view");
    if (view) {
        view->SetScrollSensitivity(GetTransform().Size().y / 2);
        view->SetContent(_itemsPanelRT);
        view->SetMovementType(MovementType::Clamped);
    }
    return complete;
}

void UGUIDropDownList::RebuildPanel() {
    if (Items.empty() || !_itemTemplate || !_itemsPanelRT) return;
    while (_panelItems.size() < Items.size()) {
        const Ref<Object> copy = _itemTemplate->Clone(_itemsPanelRT);
        copy->SetName("Item " + std::to_string(_panelItems.size()));
        _panelItems.emplace_back(*copy);
    }
    for (int i = 0; i < std::ssize(_panelItems); ++i) {
        if (i < std::ssize(Items)) FillButton(i);
        _panelItems[i].object->SetActive(i < std::ssize(Items));
    }
}

void UGUIDropDownList::FillButton(int index) {
    const UGUIDropDownListItem& item = Items[index];
    const UGUIDropDownListButton& row = _panelItems[index];
    if (row.text) {
        const Color usual = PartOf<Text>(*_itemTemplate, "Text")->GetColor();
        row.text->SetText(item.Caption());
        row.text->SetColor(item.IsDisabled() ? disabledTextColor : usual);
    }
    if (row.background) row.background->SetSprite(nullptr);
    if (row.image) {
        const float alpha = !item.Image() ? 0 : item.IsDisabled() ? 0.5f : 1;
        row.image->SetSprite(item.Image());
        row.image->SetColor(Color::White().WithAlpha(alpha));
    }
    if (!row.button) return;
    row.button->onClick.RemoveAllListeners();
    row.button->onClick.Add(*this, [this, index] {
        const auto onSelect = index < std::ssize(Items) ? Items[index].OnSelect : nullptr;
        OnItemClicked(index);
        if (onSelect) onSelect();
    });
}

void UGUIDropDownList::RedrawPanel() {
    if (!_mainButton.object || !_scrollPanelRT || !_canvasRT) return;
    const Vec2 size = GetTransform().Size();
    if (!_hasDrawnOnce || size != _mainButton.object->GetTransform().Size()) PlacePanel();
    if (Items.empty()) return;

    const int count = static_cast<int>(Items.size());
    const float barWidth = count > _itemsToDisplay ? _scrollBarWidth : 0;
    const float height = size.y * static_cast<float>(std::min(_itemsToDisplay, count));
    _scrollPanelRT->GetTransform().SetSize({size.x, height});
    if (_scrollBarRT) _scrollBarRT->GetTransform().SetSize({barWidth, height});
    if (_slidingAreaRT) _slidingAreaRT->GetTransform().SetSize({0, height - barWidth});
}

void UGUIDropDownList::PlacePanel() {
    _hasDrawnOnce = true;
    const Vec2 size = GetTransform().Size();
    _mainButton.object->GetTransform().SetSize(size);

    // The panel waits beside the overlay while that is spread over the whole canvas.
    _scrollPanelRT->SetParent(GetObject());
    _scrollPanelRT->GetTransform().SetAnchoredPosition({0, -size.y});

    _overlayRT->SetParent(_canvasRT);
    _overlayRT->GetTransform().SetSize(_canvasRT->GetTransform().Size());
    _overlayRT->GetTransform().SetAnchoredPosition(Vec2(0));
    _overlayRT->SetParent(GetObject(), Keep::World);

    _scrollPanelRT->SetParent(_overlayRT, Keep::World);
}

void UGUIDropDownList::ShowPanel(bool shown) {
    _isPanelActive = shown;
    if (_overlayRT) _overlayRT->SetActive(shown);
}

void UGUIDropDownList::ToggleDropdownPanel(bool) {
    for (const auto& part : {_overlayRT, _scrollBarRT}) {
        if (part) part->GetTransform().SetLocalScale(Vec2(1));
    }
    ShowPanel(!_isPanelActive);
    if (_isPanelActive) {
        GetObject().SetAsLastSibling();
        // The list may have been laid out or scrolled since the panel was placed.
        _hasDrawnOnce = false;
        RedrawPanel();
    }
    StartAsync([this]() -> Task<> {
        co_await EndOfFrame();
        if (!_scrollPanelRT) co_return;
        if (const auto fit = _scrollPanelRT->GetComponent<ContentSizeFitWithChild>()) {
            fit->makeSizeFit();
        }
    });
}

void UGUIDropDownList::OnItemClicked(int index) {
    if (index != _selectedIndex) OnSelectionChanged.Invoke(index);
    _selectedIndex = index;
    ToggleDropdownPanel(true);
    UpdateSelected();
}

void UGUIDropDownList::DefaultUI(int index) {
    ShowPanel(false);
    _selectedIndex = index;
    UpdateSelected();
}

const UGUIDropDownListItem* UGUIDropDownList::SelectedItem() const {
    const bool inList = _selectedIndex >= 0 && _selectedIndex < std::ssize(Items);
    return inList ? &Items[_selectedIndex] : nullptr;
}

void UGUIDropDownList::UpdateSelected() {
    const UGUIDropDownListItem* item = SelectedItem();
    if (!item) return;
    if (_mainButton.image) {
        _mainButton.image->SetSprite(item->Image());
        if (item->Image()) _mainButton.image->SetColor(Color::White());
    }
    if (_mainButton.text) _mainButton.text->SetText(item->Caption());
    if (!OverrideHighlighted || !_mainButton.button) return;
    for (int i = 0; i < std::ssize(_panelItems); ++i) {
        if (!_panelItems[i].background) continue;
        _panelItems[i].background->SetColor(
            i == _selectedIndex ? _mainButton.button->Colors().highlighted : Color::Clear());
    }
}

void UGUIDropDownList::SetScrollBarWidth(float width) {
    _scrollBarWidth = width;
    RedrawPanel();
}

void UGUIDropDownList::SetItemsToDisplay(int count) {
    _itemsToDisplay = count;
    RedrawPanel();
}

}  // namespace quillmere::ui
