#pragma once

#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::action {

/// "MA_1": characters on stage, and what they say.
class Dialog final : public Action {
public:
    engine::Task<> SetCharacter(std::vector<std::string> entries);
    engine::Task<> SetDialogBox(std::string dialogInfo);
};

}  // namespace quillmere::action
