#pragma once

namespace quillmere::app {

/// Installs a provider for every port, and the stand-in for the native SDK, in the current world.
void WirePorts();
/// In a developer run: the developer panel's port.
void WireQaPanel();

}  // namespace quillmere::app
