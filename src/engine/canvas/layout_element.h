#pragma once

#include "engine/canvas/layout.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

/// Base of the components that take part in layout: any change to one has it laid out anew. A
/// subclass that overrides a hook calls this class's too.
class LayoutComponent : public Component {
public:
    void SetDirty() { Layout::MarkDirty(GetObject()); }
    void OnFieldsChanged() override { SetDirty(); }

protected:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { Layout::MarkResized(GetObject()); }
    void OnParentChanged() override { SetDirty(); }
};

/// Overrides the sizes that its object asks for. A negative size overrides nothing.
class LayoutElement : public LayoutComponent, public LayoutSource {
public:
    static void Describe(Schema<LayoutElement>& s);

    float MinWidth() const { return mMinWidth; }
    float MinHeight() const { return mMinHeight; }
    float PreferredWidth() const { return mPreferredWidth; }
    float PreferredHeight() const { return mPreferredHeight; }
    float FlexibleWidth() const { return mFlexibleWidth; }
    float FlexibleHeight() const { return mFlexibleHeight; }
    void SetMinWidth(float width) { Change(mMinWidth, width); }
    void SetMinHeight(float height) { Change(mMinHeight, height); }
    void SetPreferredWidth(float width) { Change(mPreferredWidth, width); }
    void SetPreferredHeight(float height) { Change(mPreferredHeight, height); }
    void SetFlexibleWidth(float share) { Change(mFlexibleWidth, share); }
    void SetFlexibleHeight(float share) { Change(mFlexibleHeight, share); }
    void SetIgnoreLayout(bool ignore) { Change(mIgnoreLayout, ignore); }

    LayoutSizes GetLayoutSizes(int axis) override;
    int LayoutPriority() const override { return 1; }
    bool IgnoresLayout() const override { return mIgnoreLayout; }

private:
    float mMinWidth = -1;
    float mMinHeight = -1;
    float mPreferredWidth = -1;
    float mPreferredHeight = -1;
    float mFlexibleWidth = -1;
    float mFlexibleHeight = -1;
    bool mIgnoreLayout = false;
};

QM_ENUM(FitMode, Unconstrained, MinSize, PreferredSize);

/// Gives its rectangle the size that the object asks for.
class ContentSizeFitter : public LayoutComponent, public LayoutController {
public:
    static void Describe(Schema<ContentSizeFitter>& s);

    FitMode HorizontalFit() const { return mHorizontal; }
    FitMode VerticalFit() const { return mVertical; }
    void SetHorizontalFit(FitMode mode) { Change(mHorizontal, mode); }
    void SetVerticalFit(FitMode mode) { Change(mVertical, mode); }

    void SetLayout(int axis) override;
    /// The size that `SetLayout` will leave; a group that does not size its children asks ahead.
    /// A subclass that sets another size than the fitted one overrides this too.
    virtual float SizeAfterFitting(int axis) const;

protected:
    /// The size asked for, or the present one on an axis that is not fitted.
    float FittedSize(int axis) const;

private:
    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
};

QM_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent);

/// Keeps its rectangle at a ratio of width to height.
class AspectRatioFitter : public LayoutComponent, public LayoutController {
public:
    static void Describe(Schema<AspectRatioFitter>& s);

    AspectMode Mode() const { return mMode; }
    void SetMode(AspectMode mode) { Change(mMode, mode); }
    float Ratio() const { return mRatio; }
    void SetRatio(float ratio) { Change(mRatio, ratio); }

    void SetLayout(int axis) override;

private:
    void FitToParent();

    AspectMode mMode = AspectMode::None;
    float mRatio = 1;
};

}  // namespace quillmere::engine
