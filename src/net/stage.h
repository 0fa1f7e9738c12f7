#pragma once

#include <string>

#include "core/enums.h"

/// What requests need of the scene stack and the overlays above it.
namespace quillmere::net::stage {

bool IsOn(Enums::Scene scene);
void ShowIndicator(bool busy);
void EventMessage(const std::string& message);
void ClearCamera();
void GoToIntro(Enums::SceneAniType curtain);

}  // namespace quillmere::net::stage
