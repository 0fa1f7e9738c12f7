#pragma once

#include "engine/base/settings.h"
#include "standin/sdk/sdk.h"
#include "standin/sdk/sdk_view.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

/// A world with the SDK stand-in, whose views are bare objects that the test chooses on directly.
class SdkTest : public WorldTest {
protected:
    SdkTest() { InstallSdk(); }

    /// Call again after `RestartWorld`.
    void InstallSdk();

    static standin::Sdk& Sdk() { return standin::Sdk::Current(); }
    static engine::Ref<standin::SdkView> View() {
        return engine::FindComponent<standin::SdkView>();
    }

    /// Waits for a view, makes the choice, and lets the answers arrive.
    void Choose(const std::string& viewName, const std::string& choice = "");
};

}  // namespace quillmere::test
