#pragma once

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quillmere::ui {

/// Anchors its rectangle to the safe area once, a second after it starts.
class SafeAreaControllerBase final : public engine::Component {
public:
    void OnSafeArea();
    void ApplySafeArea(engine::Rect area);

private:
    void OnStart() override;
};

/// Base of the components that adapt to the safe area when they are shown, when the focus changes
/// and after every scene load.
class SafeAreaFollower : public engine::Component {
protected:
    virtual void FollowSafeArea() = 0;

private:
    void OnEnable() override;
    void OnDisable() override { mSceneLoads.Dispose(); }
    void OnApplicationFocus(bool) override { FollowSafeArea(); }

    engine::Subscription mSceneLoads;
};

/// Keeps its rectangle anchored to the safe area; as `Bottom` it still reaches the screen's top.
class SafeAreaController final : public SafeAreaFollower {
public:
    QM_NESTED_ENUM(Type, All, Bottom);

    static void Describe(engine::Schema<SafeAreaController>& s);

    void OnSafeArea();
    void ApplySafeArea(engine::Rect area);

private:
    void FollowSafeArea() override { OnSafeArea(); }

    Type mType = Type::All;
};

/// Lengthens a bar by as much as it reaches into the unsafe margins; reversed, it shrinks its
/// rectangle by the margins.
class CSafeAreaFitter final : public SafeAreaFollower {
public:
    static void Describe(engine::Schema<CSafeAreaFitter>& s);

    void apply();
    /// The object's place in its canvas, scaled to screen pixels.
    static engine::Rect rectTransformToScreenSpace(const engine::Object& object);

private:
    void OnCreate() override;
    void FollowSafeArea() override { apply(); }
    void ShrinkByMargins();
    void GrowByOverreach();

    bool _overridePrimaryPosition = false;
    engine::Vec2 _primaryPositionOverrider{0};
    bool _isReversed = false;

    engine::Vec2 _primarySizeDelta{0};
    engine::Vec2 _primaryAnchoredPosition{0};
};

/// Sets the viewport of the camera on its object to the safe area, or to the whole screen.
class CameraPropertyOverrider final : public SafeAreaFollower {
public:
    static void Describe(engine::Schema<CameraPropertyOverrider>& s);

    void UpdateCameraProperty();
    engine::Rect SafeSize();

private:
    void OnStart() override { UpdateCameraProperty(); }
    void FollowSafeArea() override { UpdateCameraProperty(); }

    bool useFullSize = false;
    /// The viewport as it was authored; all zero until it has been read.
    engine::Rect _primaryRectSize;
};

}  // namespace quillmere::ui
