#pragma once

#include "engine/base/enum_names.h"

// Node scripts and saved games hold these as numbers.
namespace quillmere::action {

/// A character's slot on the stage, or a point of a wide background.
QM_ENUM(Position, Left = 0, Right = 1, Center = 2, LeftOut = 3, RightOut = 4, Out = 5, Up = 6,
        Down = 7);

QM_ENUM(CameraType, SpaceCut = 0, PanMove = 1, CharacterCut = 11, TiltDown = 12, TiltUp = 13,
        CameraShake = 31, None = 999);

QM_ENUM(CameraEffectType, NONE = -1, GRAY = 0, SEPIA = 1, BLUR = 2);

QM_ENUM(BackgroundFadeType, NONE = 0, ALPHA_FADE = 1, WIPE_HORIZONTAL = 2, WIPE_VERTICAL = 3,
        BLACK_FADE_INOUT = 4, WHITE_FADE_INOUT = 5, GRAY_FADE_INOUT = 6);

/// The colours of the screen mask, numbered like the background's colour fades.
QM_ENUM(FadeType, BLACK_FADE_INOUT = 4, WHITE_FADE_INOUT = 5, GRAY_FADE_INOUT = 6);

QM_ENUM(TOAST_ICON_TYPE, NONE = 0, COLLECTION = 1, COSTUME = 2, COSTUME_SET = 3, DATE = 4,
        SPINOFF = 5, ILLUST = 6, ENDING = 7);

}  // namespace quillmere::action
