#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "story/commands/minigame/interaction_obj.h"

namespace quillmere::engine {
class Button;
class CanvasGroup;
class Sprite;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Background;
class BackgroundPanel;
}  // namespace quillmere::classic

namespace quillmere::commands {

class InteractionExplore;
class TextBoxChoice_GaugeType;

/// A hot spot of the explore game, with a look for not selected and one for selected.
class ExploreLayer final : public engine::Component {
public:
    struct Look {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vec2 imagePosition{0, 0};
        std::string text = "-2";
        engine::Vec2 textPosition{0, 0};
    };

    static void Describe(engine::Schema<ExploreLayer>& s);

    void Initialize(const std::string& command, const std::string& choiceInfo,
                    std::vector<std::string> textInfo, std::function<void(ExploreLayer&)> onClick);
    void Selected(bool selected);

    const std::string& ChoiceInfo() const { return mChoiceInfo; }
    const std::vector<std::string>& TextInfo() const { return mTextInfo; }
    engine::Ref<engine::Button> HitArea() const { return mButton; }

private:
    engine::Ref<engine::Image> mButtonImg;
    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Image> mImg;
    engine::Ref<engine::Text> mText;
    Look mNotSelected;
    Look mSelected;
    std::string mChoiceInfo;
    std::vector<std::string> mTextInfo;
};

/// The explore game: the background becomes a scene to drag, with hot spots that tell about
/// themselves or lead on as a story choice. Each choice uses a try of the title's count.
class InteractionExplore final : public InteractionObj {
public:
    QM_NESTED_ENUM(mExploreLayerType, Base = 0, Narration = 1, ETC = 2);

    static void Describe(engine::Schema<InteractionExplore>& s);

    engine::Task<> SetGame(classic::ScriptRow row) override;
    engine::Task<> PlayTimeCheckCoroutine() override {
        return InteractionObj::PlayTimeCheckCoroutine();
    }
    void StartGame() override {}
    engine::Task<> EndEvent() override;

    void DragCheck();
    void ClickExploreLayer(ExploreLayer& layer);
    /// Counts the try of the answer sent, once the server has taken it.
    void SettleTry();

    const std::vector<engine::Ref<ExploreLayer>>& Spots() const;
    bool IsBoxOpen() const;
    const std::vector<engine::Ref<TextBoxChoice_GaugeType>>& Buttons() const { return mChoices; }

private:
    engine::Task<> OpenBox(int index, engine::Ref<ExploreLayer> layer);
    engine::Task<> Drag();
    /// Lowers the count of tries once the server has taken the answer of that button.
    void CountTryWhenTaken(engine::Ref<TextBoxChoice_GaugeType> button);
    void OnUpdate() override { SettleTry(); }
    void ShowNarration(std::string text);
    engine::Ref<ExploreLayer> MakeLayer(const engine::Ref<engine::Object>& original,
                                        mExploreLayerType type);

    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    std::map<mExploreLayerType, std::vector<engine::Ref<ExploreLayer>>> mExploreLayerList;
    std::vector<engine::Ref<engine::Object>> mEtcLayers;
    engine::Ref<engine::Animator> mTutorialAnim;
    engine::TaskHandle mDragCo;
    engine::Vec2 mTouchPos{0, 0};
    engine::Vec2 mCurPos{0, 0};
    engine::Ref<engine::Object> mExploreLayerPrefab;
    engine::Ref<engine::Object> mExploreNarrationLayerPrefab;
    std::vector<engine::Ref<engine::Object>> mExploreEtcLayer;
    std::vector<engine::Ref<TextBoxChoice_GaugeType>> mChoices;
    engine::Ref<engine::Object> mChoiceBlock;
    engine::TaskHandle mChoiceCo;
    engine::Ref<TextBoxChoice_GaugeType> mPendingTry;
    engine::Ref<engine::Button> mNarrationBlock;
    engine::Ref<classic::StoryEvent> mNarrationLine;
    engine::Ref<classic::BackgroundPanel> mCurrentBGPanel;
    engine::Ref<engine::Object> mCurrentBG;
    std::string mTutorialKey;
};

}  // namespace quillmere::commands
