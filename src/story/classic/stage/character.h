#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"
#include "story/classic/stage/character_base.h"
#include "story/tables/characters/costume.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
class RawImage;
class RenderTarget;
class Texture;
}  // namespace quillmere::engine
namespace quillmere::tables {
struct CharacterTable;
}

namespace quillmere::classic {

/// A figure of ten sprite parts that blinks. To change its look it shows a composite, one picture
/// of all its parts, and cross-fades that. A part list is a costume string; rectangles are in the
/// compositor's canvas, from its top left.
///
/// The template is "stage/Character". A subclass includes "stage/CharacterParts" as a child, names
/// the same fields, and calls the base's hooks from its own. Its rectangle is as wide as the
/// canvas.
class Character : public CharacterBase {
public:
    using OnDone = std::function<void(bool success)>;
    static constexpr float Eye_Open_Time = 1.85f;
    static constexpr float Eye_Close_Time = 0.075f;

    static void Describe(engine::Schema<Character>& s);

    engine::Color color() const override;
    /// Tints all but the closed eyes.
    void SetColor(engine::Color color) override;
    std::shared_ptr<engine::Material> material() const override;
    /// None stands for the default.
    void SetMaterial(std::shared_ptr<engine::Material> material) override;
    void Fade(float targetAlpha, float duration, Callback callbackOrNull = {}) override;
    void Zoom(float targetScale, float duration, engine::Ease ease, OnDone callbackOrNull = {});
    /// Empties the figure, so that it can show another character.
    virtual void Dispose();

    /// The part of the canvas that is worth rendering.
    virtual engine::Rect drawRect() const;
    /// Whether the composite shows in place of the parts.
    virtual bool useCombinedTexture() const;
    virtual void SetUseCombinedTexture(bool use);
    engine::Ref<engine::RawImage> finalImage() const { return mFinalImage; }
    engine::Ref<engine::Object> imageRoot() const { return mPartParent->Parent(); }

    /// Lays the parts out at once.
    virtual void SetCharacter(int idx, std::string costumeSet, engine::Vec2 offsetPos, float scale);
    /// Lays the parts out, renders their composite and starts the blink.
    void NewCharacter(int idx, std::string partInfo, engine::Vec2 offsetPos, float scale,
                      bool activeCombinedTexture, OnDone callbackOrNull = {});
    virtual void NewCharacter(int idx, std::string partInfo, engine::Rect drawRect,
                              engine::Vec2 offsetPos, float scale, bool activeCombinedTexture,
                              OnDone callbackOrNull = {});
    /// Renders the next picture; without a rectangle, on the whole canvas.
    void GenerateTexture(int idx, std::string partInfo, engine::Vec2 offsetPos, float scale,
                         OnDone callbackOrNull = {});
    virtual void GenerateTexture(int idx, std::string partInfo, engine::Rect drawRect,
                                 engine::Vec2 offsetPos, float scale, OnDone callbackOrNull = {});
    /// Cross-fades to the next picture. A negative time stands for `mTransitDuration`.
    virtual engine::Task<> PartChange(int idx, engine::Vec2 offsetPos, float scale,
                                      float animationTime, OnDone callbackOrNull = {});
    /// Renders a new look and cross-fades to it.
    engine::Task<> GenerateAndPartChange(int idx, std::string partInfo, engine::Vec2 offsetPos,
                                         float scale, OnDone callbackOrNull = {});
    virtual engine::Task<> GenerateAndPartChange(int idx, std::string partInfo,
                                                 engine::Rect drawRect, engine::Vec2 offsetPos,
                                                 float scale, OnDone callbackOrNull = {});
    /// Shows the composite, so that the figure fades as one picture.
    virtual void ReadyAlpha();
    /// Blinks if the part list's face is one that can.
    virtual void StartEyeAnimation(int characterIdx, std::string partInfo);

    std::string GetCurrentPartInfo() const;
    /// With `baseExpression`, the face and the brows become number 0.
    static std::string ConvertPartInfo(std::string_view partInfo, bool baseExpression);
    static tables::Costume OverrideCostume(const std::vector<std::string>& partLists) {
        return tables::OverrideCostume(partLists);
    }

    engine::Ref<engine::Object> mPartParent;
    std::vector<engine::Ref<engine::Image>> mPart;
    engine::Ref<engine::Image> mEyeOff;
    /// Never shown: it carries the blend material.
    engine::Ref<engine::Image> mScreenShotCharacter;
    engine::Ref<engine::RawImage> mFinalImage;
    /// The figure's rectangle; its own object unless the template names another.
    engine::Ref<engine::Object> mRectTransform;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    /// Grows on screens narrower than 9:16.
    bool mScaleByResolution = false;
    float mTransitDuration = 0.25f;
    /// Stands on the bottom of its rectangle instead of hanging from the top.
    bool mIsBottomBased = false;
    /// None while the figure is empty.
    std::shared_ptr<tables::CharacterTable> mCurrentCharacterTable;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool) override { ScaleByResolution(); }

private:
    /// A rendered look, and where it lies in the canvas.
    struct Screenshot {
        std::shared_ptr<engine::Texture> texture;
        engine::Rect rect;
    };

    engine::Transform& FigureRect() const;
    void TakeCanvasSize();
    void ScaleByResolution();
    void ApplyResolutionScale(float scale);

    void PlaceClosedEyes();
    bool FaceBlinks(std::string_view partInfo) const;
    void StartBlink();
    void StopBlink();
    engine::Task<> Blink();

    engine::Material& BlendMaterial();
    void TakeNextScreenshot(Screenshot screenshot);
    void MakeResultTexture();
    void PlaceComposite();
    void MovePartsTo(engine::Vec2 distance);
    void DrawResult(float weight);
    void ReleaseResult();

    tables::Costume mCurrentPartInfo = tables::Costume(tables::kLayerCount);
    std::string mLastGeneratedCostume;
    std::string mNextPartInfo;
    /// Alive while a change of look is under way.
    std::weak_ptr<void> mLookChange;
    /// Alive while the compositor has a request of this figure.
    std::weak_ptr<void> mCompositing;

    bool mAvailableEyeAni = true;
    /// Also while hidden, when the task does not run.
    bool mBlinks = false;
    engine::TaskHandle mEyeAniCo;
    engine::Tween mEyelids;

    engine::Vec2 mRecentOffsetPosition{0};
    float mRecentScaleByResolution = 1;
    /// How far the parts are moved to stand on the bottom.
    engine::Vec2 mRecentDistance{0};
    std::shared_ptr<engine::Material> mDefaultMaterial;
    std::shared_ptr<engine::Material> mBlendMaterial;

    Screenshot mCurrentScreenshot;
    Screenshot mNextScreenshot;
    engine::Rect mCombinedRect;
    std::shared_ptr<engine::RenderTarget> mResultRenderTexture;
};

}  // namespace quillmere::classic
