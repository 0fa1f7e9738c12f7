#pragma once

#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/scene/world.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class Material;
class RawImage;
class Text;
}  // namespace quillmere::engine

namespace quillmere::classic {

class Background;
class FaderMaskProperties;

/// The back of the classic stage. It swaps backgrounds for the player; as a command it announces
/// a new place (A014) and leans towards whoever speaks (A001 to A004).
class BackgroundPanel final : public StoryEvent {
public:
    static void Describe(engine::Schema<BackgroundPanel>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(ScriptRow row) override;
    engine::Task<> EndEventCoroutine(ScriptRow nextRow) override;

    /// Changes to the row's group; with `useAnim`, through the row's mask.
    engine::Task<> SetBackground(ScriptRow scriptTable, bool useAnim,
                                 tables::BackgroundPostion pos);
    /// The anchored position at which that side of a group is in view.
    static engine::Vec2 GetMovePos(tables::BackgroundPostion type, std::string_view bgIdx);

    /// The group and the camera effect that were last set on the stage.
    static inline engine::WorldLocal<std::string> sCurrentBgIdx{tables::kNotSet};
    static inline engine::WorldLocal<Enums::eStoryObjectType> sCurrentCameraEffect{
        Enums::eStoryObjectType::NONE};

    /// None until the first has been shown.
    engine::Ref<Background> mCurrentBackground;

private:
    void OnDestroy() override;
    void OnApplicationFocus(bool) override { FitToScreen(); }
    void FitToScreen();
    void PrepareFader();
    void PreparePlaceBanner();

    Background& FreeBackground();
    engine::Task<> Reveal(engine::Ref<Background> next, int maskNumber);
    void HideFader();

    engine::Task<> ChangePlace(ScriptRow row);
    void ShowPlaceBanner(const std::string& place);
    engine::Task<> PanTo(tables::BackgroundPostion side);
    /// `direction` is 1 for a speaker on the left and -1 for one on the right.
    engine::Task<> PanToSpeaker(float direction);

    std::vector<engine::Ref<Background>> mBackground;
    engine::Ref<engine::Animation> mPlaceAnim;
    engine::Ref<engine::Text> mPlaceText;
    float mMoveTime = 0.3f;
    float mPosX = 50;
    engine::Ease mAnimTypeOnSetPlace = engine::Ease::OutSine;
    engine::Ease mAnimTypeOnTalk = engine::Ease::InOutSine;
    float mBackgroundMoveDuration = 1;
    /// The side that the picture last leant towards, or 0.
    float lastDirFlag = 0;
    engine::Ref<engine::RawImage> mBackgroundFader;
    /// Draws the snapshot's images that have no material of their own.
    std::shared_ptr<engine::Material> mBlendMaterial;
    engine::Ref<FaderMaskProperties> mFaderMaskProperties;
    /// Counts the changes, so that one which has been overtaken can tell.
    int mChangeCount = 0;
};

}  // namespace quillmere::classic
