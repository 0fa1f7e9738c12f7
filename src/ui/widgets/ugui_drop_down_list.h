#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::ui {

/// One choice of a drop-down list.
class UGUIDropDownListItem {
public:
    static void Describe(engine::Schema<UGUIDropDownListItem>& s);

    explicit UGUIDropDownListItem(std::string caption = {}, std::string id = {},
                                  std::shared_ptr<engine::Sprite> image = {}, bool disabled = false,
                                  std::function<void()> onSelect = {});

    const std::string& Caption() const { return mCaption; }
    void SetCaption(std::string caption) { Change(mCaption, std::move(caption)); }
    const std::shared_ptr<engine::Sprite>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<engine::Sprite> image) { Change(mImage, std::move(image)); }
    bool IsDisabled() const { return mIsDisabled; }
    void SetIsDisabled(bool disabled) { Change(mIsDisabled, disabled); }

    std::string ID;
    std::function<void()> OnSelect;
    /// After the caption, the image or the disabled flag is written.
    std::function<void()> OnUpdate;

private:
    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        if (OnUpdate) OnUpdate();
    }

    std::string mCaption;
    std::shared_ptr<engine::Sprite> mImage;
    bool mIsDisabled = false;
};

/// The parts of one button of a drop-down list. Any of them may be missing.
struct UGUIDropDownListButton {
    UGUIDropDownListButton() = default;
    explicit UGUIDropDownListButton(engine::Object& holder);

    engine::Ref<engine::Object> object;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> image;
};

/// Marks an item whose caption is a text key.
class UGUIDropDownListItemLocalization final : public engine::Component {};

/// A button that opens a list of choices under it. It finds its parts by name. While the list is
/// open the back key closes the list alone, and a list hidden with its screen is closed.
class UGUIDropDownList final : public engine::Component {
public:
    static void Describe(engine::Schema<UGUIDropDownList>& s);

    /// False, with an error, when a part is missing.
    bool Initialize();
    /// Makes the buttons match `Items`.
    void RebuildPanel();
    void RedrawPanel();
    void ToggleDropdownPanel(bool directClick);
    void OnItemClicked(int index);
    void UpdateSelected();
    /// Closes the panel and selects that item, without `OnSelectionChanged`.
    void DefaultUI(int index);

    /// None while nothing is selected.
    const UGUIDropDownListItem* SelectedItem() const;
    float ScrollBarWidth() const { return _scrollBarWidth; }
    void SetScrollBarWidth(float width);
    int ItemsToDisplay() const { return _itemsToDisplay; }
    void SetItemsToDisplay(int count);

    std::vector<UGUIDropDownListItem> Items;
    engine::BoundEvent<int> OnSelectionChanged;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    bool FindParts();
    void FillButton(int index);
    void PlacePanel();
    void ShowPanel(bool shown);

    engine::Color disabledTextColor{0.5f, 0.5f, 0.5f, 1};
    bool OverrideHighlighted = true;
    bool SelectFirstItemOnStart = false;
    float _scrollBarWidth = 20;
    int _itemsToDisplay = 0;

    UGUIDropDownListButton _mainButton;
    std::vector<UGUIDropDownListButton> _panelItems;
    engine::Ref<engine::Object> _overlayRT;
    engine::Ref<engine::Object> _scrollPanelRT;
    engine::Ref<engine::Object> _scrollBarRT;
    engine::Ref<engine::Object> _slidingAreaRT;
    engine::Ref<engine::Object> _itemsPanelRT;
    engine::Ref<engine::Object> _canvasRT;
    engine::Ref<engine::Object> _itemTemplate;
    int _selectedIndex = -1;
    bool _isPanelActive = false;
    bool _hasDrawnOnce = false;
};

}  // namespace quillmere::ui
