#pragma once

#include <optional>
#include <string_view>

#include "story/action/action.h"

namespace quillmere::action {

class Background_Object;
class PlaceText;

/// The background that a line asks for with "SA_4" and "SA_35".
struct BackgroundChange {
    /// None for another action's line, or without "SA_4". Throws for a malformed value.
    static std::optional<BackgroundChange> Of(const Script& line);

    /// It happens behind a colour that covers the screen.
    bool IsMasked() const;

    int group = 0;
    int fade = 0;
    int cameraEffect = 0;
};

/// "MA_0": the stage's background. It stays until another such line changes it.
class Background_Controller final : public Action {
public:
    static void Describe(engine::Schema<Background_Controller>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    /// The background stays; the place's name goes.
    engine::Task<> EndAction(Script nextScript) override;
    void SkipStartAction(const Script& currentScript) override;
    /// The saved background, and the camera's place on it.
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

    engine::Task<> ChangeBackground(int bgIdx, int fadeType, int cameraEffectType);
    /// The text is "group[,]effect". The first asks the screen, the second the play state.
    bool IsSameBackground(std::string_view background) const;
    bool IsSameBackgroundForSkip(std::string_view background) const;

private:
    void Activate() override {}
    void Deactivate() override {}
    engine::Task<> CentreCamera();
    void BuildInFront(Background_Object& front, Background_Object& behind) const;
    engine::Task<> CrossFade();

    engine::Ref<PlaceText> mPlaceText;
    engine::Ref<Background_Object> mCurrentBackground;
    /// Empty, except while the next background fades in.
    engine::Ref<Background_Object> mPreBackground;
    float mAlphaFadeAnimationTime = 0.7f;
    int CurrentBgIdx = -1;
    int CurrentCameraEffectType = -1;
    /// The last camera work that this action started.
    CameraType CurrentCameraType = CameraType::None;
};

}  // namespace quillmere::action
