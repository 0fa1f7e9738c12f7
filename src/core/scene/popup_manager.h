#pragma once

#include <any>
#include <functional>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace quillmere::core {

class BCScene;
class UILayer;

/// Base of the popup openers.
class PopupManager : public engine::Component {
public:
    QM_NESTED_ENUM(PopupRespond, CLOSE, YES, NO, RENTAL, POSSESSION);
    /// A popup's answer, with the object that it was opened with.
    using CALLBACK = std::function<void(PopupRespond respond, const std::any& obj)>;

    static void Describe(engine::Schema<PopupManager>& s);

    /// Opens `popupObj`, or a copy of it when it is destroyed on close, and returns what it opened.
    virtual engine::Ref<UILayer> OpenPopup(engine::Ref<engine::Object> popupObj,
                                           CALLBACK callback = {}, std::any data = {});
    engine::Ref<engine::Object> CreatePopupPrefab(engine::Ref<engine::Object> popupObj) const;

    /// Where copies go. Without one they go under this object.
    engine::Ref<engine::Object> parentPopupObj;
    engine::Ref<BCScene> currentScene;
};

using PopupRespond = PopupManager::PopupRespond;

}  // namespace quillmere::core
