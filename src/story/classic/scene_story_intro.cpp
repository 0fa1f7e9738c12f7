/*
 * Shows the opening illustration of the current title while its story data load, then replaces
 * itself with the scene of the matching engine. OnStart makes the illustration and starts
 * PlayAndGoOn, which waits for both the data and the animation; Click shares the tap counter with
 * it.
 */
#include "story/classic/scene_story_intro.h"

#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "session/cache_data_manager.h"

namespace quillmere::classic {

using namespace engine;
using session::CacheDataManager;

namespace {

constexpr float kHurryTimeScale = 2.5f;
constexpr double kLingerSeconds = 1.5;

}  // namespace

QM_COMPONENT(Scene_StoryIntro);

void Scene_StoryIntro::Describe(Schema<Scene_StoryIntro>& s) {
    QM_FIELD(mContentPanel);
    QM_METHOD(Click);
}

void Scene_StoryIntro::OnStart() {
    const std::string name = Format("IllustIntroTitle{0}", CacheDataManager::Instance().seqTitle);
    Ref<Animation> opening;
    // Without a template or an animation `opening` stays null, and PlayAndGoOn then waits for the
    // data alone.
    if (const auto original = Assets::FindTemplate(name)) {
        const Ref<Object> intro = original->Clone(mContentPanel);
        UGUIUtil::RefreshShader(*intro, true);
        opening = intro->GetComponentInChildren<Animation>();
        if (!opening) Debug::LogWarningFormat("{0} has no animation", name);
    }
    StartTask(PlayAndGoOn(opening));
}

Task<> Scene_StoryIntro::PlayAndGoOn(Ref<Animation> opening) {
    co_await lobby::TitleStartManager::Instance().InitializeStoryData();
    co_await While([opening] { return opening && opening->IsPlaying(); });
    // From here on taps do nothing, since Click acts only on a positive count.
    mTapsToHurry = -1;
    co_await Seconds(kLingerSeconds);

    const bool isClassic = CacheDataManager::Instance().currentTitleIsClassic();
    core::UIControlManager::Instance().LoadScene(
        core::BCSceneManager::ACTION_REPLACE,
        isClassic ? Enums::Scene::Scene_Story : Enums::Scene::Scene_Game,
        Enums::SceneAniType::FadeInOut);
}

void Scene_StoryIntro::Click() {
    // The count goes from 2 to 1 to 0, and reaching 0 changes the speed once; a third tap fails
    // the first test.
    if (mTapsToHurry > 0 && --mTapsToHurry == 0) {
        core::TimeScaleManager::Instance().ChangeTimeScale(kHurryTimeScale);
    }
}

}  // namespace quillmere::classic
