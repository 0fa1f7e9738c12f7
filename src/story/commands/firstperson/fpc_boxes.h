#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/base/enum_names.h"
#include "story/classic/stage/character.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class CanvasGroup;
class GradientEffect;
class Image;
class Mask;
class Material;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

namespace quillmere::commands {

QM_ENUM(FPC_TextBoxType, Normal = 0, Think = 1, None = 2);

/// A figure on the stage strip of a first-person conversation, lit while it speaks.
class FpcCharacter final : public classic::Character {
public:
    QM_NESTED_ENUM(Position, LeftIn = 0, RightIn = 1, Center = 2, LeftOut = 3, RightOut = 4,
                   None = 5);

    static void Describe(engine::Schema<FpcCharacter>& s);

    float SetWhite();
    float SetGray();
    /// Shows the live parts, which blink, in place of the composite.
    void UsePartCharacter(int idx, std::string partInfo);
    /// No figure is on this slot.
    bool IsFree() const { return !mCurrentCharacterTable; }

    Position mCurrentPosistion = Position::None;
    float mColorFadeTime = 0.1f;

private:
    float TweenTo(engine::Color color);
};

/// What both speech boxes of a first-person conversation share: the look's blend and the colours.
class FpcBox : public engine::Component {
public:
    static void Describe(engine::Schema<FpcBox>& s);

    /// A character's colour, "RRGGBB" or "RRGGBB%RRGGBB"; none takes the table's name colour.
    void SetGradientColor(const std::optional<std::string>& colour);
    void DeleteImage();

    FPC_TextBoxType mCurrentTextBoxType = FPC_TextBoxType::None;

protected:
    /// The box's sprites and its material, which blends the normal look into the thought.
    void PrepareBox(std::string_view normal, std::string_view think);
    void ShowName(bool shown);
    void SetLook(float think);
    engine::Task<> TypeLine();
    engine::Task<> AwaitFitter();

    engine::Ref<engine::Image> mTalkBox;
    engine::Ref<engine::Image> mDeco;
    /// Runs the decoration from the first colour of a two-colour name to the second.
    engine::Ref<engine::GradientEffect> mDecoGradient;
    engine::Ref<ui::TextEx> mName;
    engine::Ref<ui::TextEx> mScriptText;
    engine::Ref<ui::AnimatedContentSizeFitter> mTextBoxFitter;
    std::shared_ptr<engine::Sprite> mTalkBoxSpt;
    std::shared_ptr<engine::Sprite> mTalkBoxThinkSpt;
    std::shared_ptr<engine::Material> mMaterial;
    /// Whether a two-colour name also colours the decoration white.
    bool mWhitensDeco = false;
};

/// The plain speech box, with a tail towards the speaker or, for a thought, small bubbles.
class FpcTextBox final : public FpcBox {
public:
    static void Describe(engine::Schema<FpcTextBox>& s);

    void InsertImage();
    void SetObject(const tables::ScriptTable&) {}
    void ResetBox();
    /// Lets go of the box's sprites, its tail and thought bubbles included.
    void DeleteImage();
    engine::Task<> StartConversation(classic::ScriptRow row);

    int mCurrentTalker = 999;
    std::string mBackLogName;

private:
    engine::Task<> GoOn(const tables::ScriptTable& row, int talker);
    void WriteBackLog(const std::string& text, int talker) const;

    engine::Ref<engine::Image> mTail;
    std::vector<engine::Ref<engine::Image>> mThinkTails;
    engine::Ref<engine::Animator> mAnim;
};

/// The speech box that carries a cropped portrait of the speaker, on its left or its right.
class FpcCharacterTextBox final : public FpcBox {
public:
    QM_NESTED_ENUM(CharacterDirection, LEFT = 0, RIGHT = 1, NONE = 2);

    static void Describe(engine::Schema<FpcCharacterTextBox>& s);

    void InsertImage();
    void SetObject();
    void ResetBox();
    engine::Task<> UseThinkTheme(bool isOn, float time);
    /// The part of the figure that the mask shows, in the figure's own space.
    engine::Rect drawRect() const;
    engine::Task<> StartConversation(classic::ScriptRow row);

    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    CharacterDirection mCurrentCharacterDirection = CharacterDirection::NONE;
    bool isActive = false;

private:
    void ApplyLook(float think);
    engine::Task<> NewPortrait(classic::ScriptRow row, const std::string& costume);
    engine::Task<> SamePortrait(classic::ScriptRow row, const std::string& costume);

    engine::Ref<engine::Image> mMaskImg;
    engine::Ref<engine::Image> mThinkMaskImg;
    engine::Ref<engine::Image> mWhiteGra;
    engine::Ref<engine::Mask> mMask;
    engine::Tween mTalkBoxTranslator;
    engine::Ref<classic::Character> mCharacter;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Object> mChaMask;
    int mCurrentTalker = 999;
};

}  // namespace quillmere::commands
