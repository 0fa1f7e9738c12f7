#pragma once

#include <memory>

#include "core/call_back_manager.h"
#include "core/scene/ui_layer.h"

namespace quillmere::engine {
class RawImage;
}
namespace quillmere::records {
struct TitleRecommendData;
}
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::lobby {

/// One title offered on the first visit. A tap opens its prologue.
class PreRecommendItem final : public engine::Component {
public:
    static void Describe(engine::Schema<PreRecommendItem>& s);

    void Set(std::shared_ptr<records::TitleRecommendData> data);
    void DoOnClick();

private:
    engine::Ref<engine::RawImage> mainImage;
    engine::Ref<ui::TextEx> mainText;
    std::shared_ptr<records::TitleRecommendData> recommendData;
};

/// Lets a new player pick a first story before the lobby shows.
class PreTitleRecommend final : public core::UILayer {
public:
    static void Describe(engine::Schema<PreTitleRecommend>& s);

    /// Call once it is open. The callback runs when the player leaves without a story.
    void Set(CallBackManager::CallBackAction onClose);
    void DoOnClickClose();
    /// The back key leaves as the close button does, since the lobby waits for the callback.
    void EndLayer() override;

private:
    void OnStart() override;
    void OnEnable() override;
    engine::Task<> BuildList();

    engine::Ref<PreRecommendItem> item;
    engine::Ref<engine::Object> itemContent;
    CallBackManager::CallBackAction closeCallback;
    bool isInit = false;
};

}  // namespace quillmere::lobby
