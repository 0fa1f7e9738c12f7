/*
 * Starts a series of spoken lines for the classic home's figure, which it finds by id through the
 * DressRoomManager on the same object.
 */
#include "story/classic/stage/character_base.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {

engine::Ref<engine::Object> SpeechControlManager::ClassicFigure(int id) const {
    const auto manager = GetComponent<DressRoomManager>();
    const auto figure = manager ? manager->GetCharacter(id) : nullptr;
    return figure ? &figure->GetObject() : nullptr;
}

void SpeechControlManager::SpeechInit(int id) {
    // Stored before the figure is looked for, since SpeechSingle takes no id and finds its figure
    // by this one.
    mCharacterId = id;
    const auto figure = ClassicFigure(id);
    if (!figure) return;
    // An invited figure stands as the second child, beside the figure's own skeleton.
    if (figure->ChildCount() == 2) {
        SpeechSetting(figure, id, 0, Enums::SpeechType::Couple);
    } else {
        SpeechSingle();
    }
}

void SpeechControlManager::SpeechSingle() {
    SpeechSetting(ClassicFigure(mCharacterId), mCharacterId, 0, Enums::SpeechType::Single);
}

}  // namespace quillmere::titlehome
