#pragma once

#include "core/enums.h"
#include "net/params.h"

namespace quillmere::net {

QM_ENUM(ChoiceState, Normal = 0, AvailablePurchase = 1, AlreadyPurchase = 2, Lock = 3);

/// What either story engine tells the server of an answer (SAVE, NORMAL) or a jump (SAVE, BRIDGE).
/// As it stands it asks for the reader's position (VIEW).
struct ChoiceRequest {
    Enums::ActionType action_type = Enums::ActionType::VIEW;
    Enums::ChoiceType script_type = Enums::ChoiceType::NORMAL;
    OptionalText base_choice;  ///< sent only with SAVE
    OptionalText target_choice;
    OptionalText id;  ///< the item key
    OptionalText is_core;
    OptionalText factor;
    bool isPurchase = false;
    /// These two are not sent: they only decide whether a dress ticket is offered first.
    int price = 0;
    ChoiceState choiceItemState = ChoiceState::Normal;
};

}  // namespace quillmere::net
