#pragma once

#include <any>
#include <functional>
#include <string>

#include "core/scene/bc_layer.h"
#include "core/scene/popup_manager.h"
#include "engine/scene/task.h"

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
    /// Drops the callback uncalled; an await of this opening gets CLOSE.
    void CallBackReset();
    /// Begins an opening, which ends the one before it without an answer.
    void SetBaseData(PopupManager::CALLBACK callBack = {}, std::any data = {});
    /// This opening's answer, or CLOSE once it ends without one: by the back key, a reset, the
    /// next opening or the popup's destruction. Only an answer calls the callback.
    engine::Task<PopupRespond> Answered() const;
    const std::any& GetData() const { return mCallBackData; }
    /// Sets its own dimmer by what lies below it.
    void PopupBG();

    /// Each opening makes a copy, which closing destroys.
    bool mDestroy = false;

protected:
    void OnDestroy() override;
    /// Ends this opening without an answer.
    void DropAnswer() { mAnswer = nullptr; }

    PopupManager::CALLBACK mCallBack;
    std::any mCallBackData;

private:
    void Dismiss();

    engine::Future<PopupRespond> mAnswered = Unanswered();
    std::function<void(PopupRespond)> mAnswer;

    static engine::Future<PopupRespond> Unanswered();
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
