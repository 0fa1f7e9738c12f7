#pragma once

#include <memory>
#include <stdexcept>

#include "engine/scene/world.h"

/// A port is what a service needs from a floor above it, or from a later module: a small interface
/// in this folder, one for each provider. `app/wiring.cpp` installs the game's own; a test installs
/// a recording fake.
namespace quillmere::core {

template <class Interface>
Interface& InstallPort(std::shared_ptr<Interface> provider) {
    return engine::World::Current().Install<Interface>(std::move(provider));
}

/// None when it has not been installed.
template <class Interface>
Interface* FindPort() {
    return engine::World::Current().Find<Interface>();
}

/// Throws when it has not been installed.
template <class Interface>
Interface& Port() {
    if (Interface* port = FindPort<Interface>()) return *port;
    throw std::logic_error(engine::TypeName(typeid(Interface)) + " is not installed");
}

}  // namespace quillmere::core
