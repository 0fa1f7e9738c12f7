#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"

namespace quillmere::core {

class BCLayer;
class BCScene;

/// What a scene is started with.
using SceneData = std::map<std::string, std::any, std::less<>>;

/// The stack of screens. It performs one change at a time; screens ask for one through
/// `UIControlManager::LoadScene`.
class BCSceneManager final : public Singleton<BCSceneManager> {
public:
    QM_NESTED_ENUM(ACTION, ACTION_NONE, ACTION_BACKKEY, ACTION_PUSH, ACTION_PUSHFORADD,
                   ACTION_INSERT, ACTION_REPLACE, ACTION_REFRESH, ACTION_POP, ACTION_POPFORNAME);
    using enum ACTION;
    using AniType = Enums::SceneAniType;
    /// Handlers that move the curtain, each answering the seconds to wait for it. Called in the
    /// order they were added, the last one's answer counts.
    class CurtainHook {
    public:
        void Add(const engine::Tracked& owner, std::function<float(AniType)> handler) const {
            mHandlers.Add(owner, [handler = std::move(handler)](AniType type, float* seconds) {
                *seconds = handler(type);
            });
        }
        void Remove(const engine::Tracked& owner) const { mHandlers.Remove(owner); }
        bool IsSet() const { return mHandlers.HasListeners(); }
        float operator()(AniType type) const {
            float seconds = 0;
            mHandlers.Invoke(type, &seconds);
            return seconds;
        }

    private:
        engine::Event<AniType, float*> mHandlers;
    };
    using SceneFadeInEvent = CurtainHook;
    using SceneFadeOutEvent = CurtainHook;

    /// An entry outlives its scene, which is loaded again when the entry becomes current.
    struct SceneInfo {
        std::string name;
        mutable engine::Ref<engine::Object> _scene;

        /// The root object, or none while the scene is not loaded.
        engine::Ref<engine::Object> scene() const;
    };

    // A request is refused while an action runs. One that has not started yet is replaced.
    /// `None` keeps the curtain of the request before.
    bool Action(ACTION action, AniType aniType = AniType::None);
    bool Action(ACTION action, std::string sceneName, AniType aniType = AniType::FadeInOut);
    bool Action(ACTION action, std::string sceneName, std::optional<SceneData> datas,
                AniType aniType = AniType::FadeInOut);
    bool Action(ACTION action, std::string oldSceneName, std::string sceneName,
                std::optional<SceneData> datas, AniType aniType = AniType::FadeInOut);

    /// Throws when the stack is empty.
    const SceneInfo& CurrentScene() const { return *_sceneManager.at(0); }
    /// The scene component of the top entry, if it is loaded.
    engine::Ref<BCScene> TopScene() const;
    int SceneCount() const { return static_cast<int>(_sceneManager.size()); }
    /// During a change, already the scene that is being entered.
    std::string GetSceneName() const { return _sceneManager.empty() ? "" : CurrentScene().name; }
    const std::string& GetOldSceneName() const { return _oldSceneName; }
    /// Top first.
    const std::vector<std::shared_ptr<SceneInfo>>& GetSceneInfo() const { return _sceneManager; }
    bool IsContainsScene(std::string_view sceneName) const;
    bool IsChanging() const { return _currentAction != ACTION_NONE; }

    std::shared_ptr<SceneInfo> PushScene(std::string sceneName);
    /// Takes a scene that is not loaded off the stack, so that no pop returns to it.
    void ForgetScene(std::string_view sceneName);
    void SceneClear() { _sceneManager.clear(); }
    void SetSceneAniType(AniType aniType) { _ChangeAniType = aniType; }
    void AddLayerForCurrentScene(BCLayer& layer) const;
    void LogStack() const;

    /// While set, an action that starts is dropped and scenes ignore the back key.
    bool isBlocked = false;
    /// While set, scenes ignore the back key.
    bool mBackLock = false;
    bool resourceAutoUnLoad = true;

    /// A pop was asked of the last scene.
    engine::Event<> Exit;
    engine::Event<std::string> SceneChageStart;
    engine::Event<std::string> SceneChageEnd;
    SceneFadeInEvent SceneFadeIn;
    SceneFadeOutEvent SceneFadeOut;

private:
    using Entry = std::shared_ptr<SceneInfo>;

    void OnUpdate() override;
    engine::Task<> RunAction();
    engine::Task<> ActionProcess();
    engine::Task<> Push();
    engine::Task<> PopForName();
    engine::Task<> Insert();
    engine::Task<> RemoveDownTo(std::string name);
    engine::Task<> ChangeScene(Entry from, Entry to);
    engine::Task<> Leave(Entry entry);
    engine::Task<> AwaitCurtain(const CurtainHook& hook);
    Entry Top() const { return _sceneManager.empty() ? nullptr : _sceneManager.front(); }
    Entry Pop();

    std::vector<Entry> _sceneManager;
    ACTION _currentAction = ACTION_NONE;
    ACTION _nextAction = ACTION_NONE;
    std::string _oldSceneName;
    std::string _nextSceneName;
    std::optional<SceneData> _nextData;
    AniType _ChangeAniType = AniType::FadeInOut;
};

}  // namespace quillmere::core
