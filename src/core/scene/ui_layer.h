#pragma once

#include <any>
#include <string>

#include "core/scene/bc_layer.h"
#include "core/scene/popup_manager.h"

namespace quillmere::engine {
class Animation;
}

namespace quillmere::core {

/// A popup. Its first child is an image that dims the popups below it.
class UILayer : public BCLayer {
public:
    static void Describe(engine::Schema<UILayer>& s);

    void StartLayer() override;
    /// Closes without an answer, as the back key does.
    void EndLayer() override;

    void OnClickBtYes() { CallBackEndLayer(PopupRespond::YES); }
    void OnClickBtNo() { CallBackEndLayer(PopupRespond::NO); }
    void OnClickBtClose() { CallBackEndLayer(PopupRespond::CLOSE); }
    /// Answers and closes. The callback runs after the popup has left its scene.
    void CallBackEndLayer(PopupRespond respond = PopupRespond::CLOSE);
    void CallBackReset() { mCallBack = nullptr; }
    void SetBaseData(PopupManager::CALLBACK callBack = {}, std::any data = {});
    const std::any& GetData() const { return mCallBackData; }
    /// Sets its own dimmer by what lies below it.
    void PopupBG();

    /// Each opening makes a copy, which closing destroys.
    bool mDestroy = false;

protected:
    PopupManager::CALLBACK mCallBack;
    std::any mCallBackData;

private:
    void Dismiss();
};

/// A popup that plays a clip before it hides.
class UILayer_Anim : public UILayer {
public:
    static void Describe(engine::Schema<UILayer_Anim>& s);

    void EndLayer() override;

protected:
    void OnCreate() override { isUseAnim = true; }

private:
    engine::Task<> PlayEnd();

    engine::Ref<engine::Animation> mAnim;
    std::string mEndAnimationName;
};

}  // namespace quillmere::core
