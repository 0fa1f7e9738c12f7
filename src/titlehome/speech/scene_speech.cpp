/*
 * Passes the scene's current figure to its speech control, as a couple or a single, and does
 * nothing without that control.
 */
#include "story/classic/stage/character_base.h"
#include "titlehome/scene.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {

void Scene::CharSpeech() {
    const Figure figure = currentCharacter();
    if (!figure || !mSpeechControl) return;
    // An invited figure stands as the second child, beside the figure's own skeleton.
    if (figure->GetObject().ChildCount() == 2) {
        // Only the scene's own character id goes in here; the partner's is the one that
        // SpeechSummon stored in the control.
        mSpeechControl->SpeechSetting(&figure->GetObject(), mCharacterId, 0,
                                      Enums::SpeechType::Couple);
    } else {
        SpeechSingle();
    }
}

void Scene::SpeechSingle() {
    const Figure figure = GetCharacter(mCharacterId);
    if (!figure || !mSpeechControl) return;
    mSpeechControl->SpeechSetting(&figure->GetObject(), mCharacterId, 0, Enums::SpeechType::Single);
}

void Scene::ClosetSpeech() {
    if (mSpeechControl) mSpeechControl->SpeechCloset();
}

}  // namespace quillmere::titlehome
