#pragma once

#include "engine/canvas/layout_element.h"

namespace quillmere::ui {

/// A fitter that stops stretching on its fitted axes, and hands its height, up to a limit, to a
/// layout element elsewhere: a list's window then grows with the list.
class UGUIContentSizeFitter final : public engine::ContentSizeFitter {
public:
    static void Describe(engine::Schema<UGUIContentSizeFitter>& s);

    engine::FitMode horizontalFit() const { return HorizontalFit(); }
    engine::FitMode verticalFit() const { return VerticalFit(); }
    void SetLayout(int axis) override;

private:
    engine::Ref<engine::LayoutElement> layoutElement;
    float maxHeight = -1;
};

/// A layout element that caps its preferred size while the content is larger than the limit.
class LayoutMaxSize final : public engine::LayoutElement, public engine::LayoutObserver {
public:
    static void Describe(engine::Schema<LayoutMaxSize>& s);

    void UpdateMaxSizes();
    void ResetPreferredWidth() { SetPreferredWidth(-1); }
    void CalculateLayout(int axis) override;
    void OnPostLayout() override { UpdateMaxSizes(); }

private:
    void OnCreate() override { UpdateMaxSizes(); }
    void OnStart() override { UpdateMaxSizes(); }
    void OnDisable() override;
    void OnRectChanged() override;

    float CappedSize(int axis, float preferred, float limit) const;
    float ChildrenExtent(int axis) const;

    float maxWidth = -1;
    float maxHeight = -1;
};

/// Keeps the preferred size of another layout element at its own size, up to a limit.
class LayoutElementSizeController final : public engine::LayoutComponent,
                                          public engine::LayoutController {
public:
    static void Describe(engine::Schema<LayoutElementSizeController>& s);

    /// Negative leaves that axis alone.
    float MaxWidth() const { return maxWidth; }
    void SetMaxWidth(float width) { Change(maxWidth, width); }
    float MaxHeight() const { return maxHeight; }
    void SetMaxHeight(float height) { Change(maxHeight, height); }

    void refreshSize(int axis);
    void SetLayout(int axis) override { refreshSize(axis); }

private:
    engine::Ref<engine::LayoutElement> target;
    float maxWidth = -1;
    float maxHeight = -1;
};

/// Has a layout element laid out anew whenever its own object is shown.
class RefreshElementLayout final : public engine::Component {
public:
    static void Describe(engine::Schema<RefreshElementLayout>& s);

private:
    void OnEnable() override;

    engine::Ref<engine::LayoutElement> element;
};

}  // namespace quillmere::ui
