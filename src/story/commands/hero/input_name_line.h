#pragma once

#include "story/classic/story_event.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Character;
}
namespace quillmere::net {
struct CharacterEdit;
}

namespace quillmere::commands {

class InputTextBox;

/// Row F003: a character comes in and the reader names them. The name is kept on the server, and
/// the story goes on once it is.
class InputNameLine final : public classic::StoryEvent {
public:
    enum class InputType { OnlyName = 0, SurName = 1, NickName = 2, None = 3 };

    static void Describe(engine::Schema<InputNameLine>& s);

    void Initialize() override {}
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    /// Draws the character and prepares the box. False when the row asks for no box that exists.
    engine::Task<bool> SetObject(classic::ScriptRow row);

private:
    /// Sends the names typed for the type, unless a filter refuses them.
    void Submit(InputType type);
    engine::Task<> Send(net::CharacterEdit edit);
    engine::Task<> FadeCharacter(float alpha);
    engine::Task<> ShowMessage();

    engine::Ref<InputTextBox> mTypeA;
    engine::Ref<InputTextBox> mTypeB;
    engine::Ref<classic::Character> mCharacter;
    float mCharacterFadeTime = 1;
    float mMessageFadeTime = 0.5f;
    float mTextBoxInterval = 3;
    engine::Ref<engine::Image> mMessageBackground;
    engine::Ref<engine::CanvasGroup> mMessageCanvasGroup;
    engine::Ref<InputTextBox> mCurrentType;

    int mCharacterNumber = 0;
    /// The name on its way to the server; another press waits for its answer.
    bool mSending = false;
};

}  // namespace quillmere::commands
