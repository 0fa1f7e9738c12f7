#pragma once

#include "core/singleton.h"

namespace quillmere::quib {

struct ResultAPI;

/// The SDK's hook for reacting to a failed set-up. The game leaves that to the logo screen.
class QuibResultCode final : public core::Singleton<QuibResultCode> {
public:
    void ResultCode(const ResultAPI&) {}
};

}  // namespace quillmere::quib
