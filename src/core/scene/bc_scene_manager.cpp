#include "core/scene/bc_scene_manager.h"

#include "core/debug.h"
#include "core/scene/bc_scene.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/canvas/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;

QM_COMPONENT(BCSceneManager);

Ref<Object> BCSceneManager::SceneInfo::scene() const {
    if (!_scene) _scene = FindObject(name);
    return _scene;
}

bool BCSceneManager::Action(ACTION action, AniType aniType) {
    return Action(action, "", aniType == AniType::None ? _ChangeAniType : aniType);
}

bool BCSceneManager::Action(ACTION action, std::string sceneName, AniType aniType) {
    return Action(action, std::move(sceneName), std::nullopt, aniType);
}

bool BCSceneManager::Action(ACTION action, std::string sceneName, std::optional<SceneData> datas,
                            AniType aniType) {
    return Action(action, _oldSceneName, std::move(sceneName), std::move(datas), aniType);
}

bool BCSceneManager::Action(ACTION action, std::string oldSceneName, std::string sceneName,
                            std::optional<SceneData> datas, AniType aniType) {
    if (IsChanging()) return false;
    _nextAction = action;
    _oldSceneName = std::move(oldSceneName);
    _nextSceneName = std::move(sceneName);
    _nextData = std::move(datas);
    _ChangeAniType = aniType;
    return true;
}

Ref<BCScene> BCSceneManager::TopScene() const {
    const Ref<Object> root = Top() ? Top()->scene() : nullptr;
    return root ? root->GetComponent<BCScene>() : nullptr;
}

bool BCSceneManager::IsContainsScene(std::string_view sceneName) const {
    return std::ranges::count(_sceneManager, sceneName, &SceneInfo::name) > 0;
}

BCSceneManager::Entry BCSceneManager::PushScene(std::string sceneName) {
    _sceneManager.insert(_sceneManager.begin(), std::make_shared<SceneInfo>(std::move(sceneName)));
    return Top();
}

BCSceneManager::Entry BCSceneManager::Pop() {
    const Entry top = Top();
    if (top) _sceneManager.erase(_sceneManager.begin());
    return top;
}

void BCSceneManager::AddLayerForCurrentScene(BCLayer& layer) const {
    const Ref<BCScene> scene = TopScene();
    if (!scene) return;
    scene->AddLayer(layer);
    if (const auto popup = layer.GetComponent<UILayer>()) popup->PopupBG();
}

void BCSceneManager::LogStack() const {
    std::string names;
    for (const Entry& entry : _sceneManager) names += entry->name + " ";
    Debug::Log(names);
}

void BCSceneManager::ForgetScene(std::string_view sceneName) {
    std::erase_if(_sceneManager,
                  [&](const Entry& entry) { return entry->name == sceneName && !entry->scene(); });
}

void BCSceneManager::OnUpdate() {
    if (IsChanging()) return;
    if (Input::Current().BackPressed() && Top()) {
        // These two answer the key themselves, and a request waits for the next frame.
        if (Top()->name == "Scene_Intro" || Top()->name == "Scene_Main") return;
        // The key yields to a request, whose maker would otherwise wait for good.
        if (_nextAction == ACTION_NONE) _nextAction = ACTION_BACKKEY;
    }
    _currentAction = std::exchange(_nextAction, ACTION_NONE);
    if (!IsChanging()) return;
    if (isBlocked) {
        _currentAction = ACTION_NONE;
    } else if (_currentAction == ACTION_BACKKEY) {
        // Idle first: the scene may answer with a request of its own.
        _currentAction = ACTION_NONE;
        if (const Ref<BCScene> scene = TopScene()) scene->BackPressed();
    } else {
        StartAsync(RunAction());
    }
}

Task<> BCSceneManager::RunAction() {
    // A task of its own, so that the stack is idle again even when the change fails.
    co_await StartAsync(ActionProcess());
    _nextData.reset();
    _nextSceneName.clear();
    _currentAction = _nextAction = ACTION_NONE;
}

Task<> BCSceneManager::ActionProcess() {
    switch (_currentAction) {
        case ACTION_PUSH:
        case ACTION_PUSHFORADD:
        case ACTION_REPLACE: co_return co_await Push();
        case ACTION_POPFORNAME: co_return co_await PopForName();
        case ACTION_INSERT: co_return co_await Insert();
        case ACTION_REFRESH:
            if (!Top()) co_return Debug::LogError("_sceneManager empty.");
            co_return co_await ChangeScene(Top(), Top());
        case ACTION_POP: {
            if (SceneCount() < 2) co_return Exit.Invoke();
            const Entry old = Pop();
            co_return co_await ChangeScene(old, Top());
        }
        default: co_return;
    }
}

Task<> BCSceneManager::Push() {
    if (IsContainsScene(_nextSceneName)) {
        co_return Debug::LogErrorFormat("[{0}] is already in use.", _nextSceneName);
    }
    const Entry old = _currentAction == ACTION_REPLACE ? Pop() : Top();
    co_await ChangeScene(old, PushScene(_nextSceneName));
}

Task<> BCSceneManager::PopForName() {
    if (!IsContainsScene(_nextSceneName) || GetSceneName() == _nextSceneName) {
        co_return Debug::LogErrorFormat("can not find [{0}].", _nextSceneName);
    }
    const Entry old = Pop();
    co_await RemoveDownTo(_nextSceneName);
    co_await ChangeScene(old, Top());
}

Task<> BCSceneManager::Insert() {
    if (!IsContainsScene(_oldSceneName)) {
        co_return Debug::LogErrorFormat("can not find [{0}].", _oldSceneName);
    }
    const Entry old = Top();
    co_await RemoveDownTo(_oldSceneName);
    co_await ChangeScene(old, PushScene(_nextSceneName));
}

Task<> BCSceneManager::RemoveDownTo(std::string name) {
    for (; Top() && Top()->name != name; Pop()) {
        const Entry entry = Top();
        if (!entry->scene()) continue;
        co_await AwaitCurtain(SceneFadeIn);
        co_await Scenes::Current().Unload(entry->name);
    }
}

Task<> BCSceneManager::ChangeScene(Entry from, Entry to) {
    if (!to) co_return;
    TimeScaleManager::Instance().ChangeTimeScale(1);
    SceneChageStart.Invoke(to->name);
    co_await AwaitCurtain(SceneFadeIn);
    if (from) co_await Leave(from);

    if (const Ref<Object> root = to->scene()) {
        root->SetActive(true);
    } else {
        co_await Scenes::Current().Load(to->name);
        co_await EndOfFrame();
    }
    if (const Ref<BCScene> scene = TopScene(); scene && _nextData) scene->StartWithData(*_nextData);
    SceneChageEnd.Invoke(to->name);
    co_await AwaitCurtain(SceneFadeOut);
}

Task<> BCSceneManager::Leave(Entry entry) {
    if (const Ref<Object> root = entry->scene()) {
        if (_currentAction == ACTION_PUSHFORADD) {
            root->SetActive(false);
        } else {
            co_await Scenes::Current().Unload(entry->name);
            // Its objects hold their assets until the frame is over.
            co_await NextFrame();
        }
    }
    if (resourceAutoUnLoad) Assets::Current().ReleaseUnused();
}

Task<> BCSceneManager::AwaitCurtain(const CurtainHook& hook) {
    if (hook.IsSet()) co_await Seconds(hook(_ChangeAniType));
}

}  // namespace quillmere::core
