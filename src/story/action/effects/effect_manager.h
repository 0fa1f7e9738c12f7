#pragma once

#include "core/singleton.h"
#include "story/action/action_info.h"

namespace quillmere::action {

/// Keeps a full-screen effect and a particle effect up for as long as the lines name them.
class Effect_Manager final : public core::Singleton<Effect_Manager> {
public:
    engine::Task<> SetEffect(Script current);
    engine::Task<> RemoveEffect(Script next);
};

}  // namespace quillmere::action
