#include "standin/sdk/sdk.h"

#include "engine/scene/world.h"
#include "standin/sdk/mediation.h"
#include "standin/sdk/native_sdk.h"

namespace quillmere::standin {

Sdk& Sdk::Install() {
    engine::World& world = engine::World::Current();
    Sdk& sdk = world.Install(std::make_shared<Sdk>());
    sdk.mNative = std::make_shared<native::NativeSdk>(sdk);
    platform::NativeLayer::Install(sdk.mNative);
    world.Install<platform::AdMediation>(std::make_shared<native::Mediation>(sdk));
    return sdk;
}

Sdk& Sdk::Current() {
    if (Sdk* sdk = engine::World::Current().Find<Sdk>()) return *sdk;
    throw std::logic_error("the SDK stand-in is not installed");
}

void Sdk::Fail(const std::string& operation, int errorCode, int code, int count) {
    // Result holds only a view of its message, so the text must outlive the fault, as a literal
    // does.
    mNative->Fail(operation, {errorCode, code, "Failed on request."}, count);
}

void Sdk::SignInAsGuest() {
    mNative->Auth().SignInAsGuest();
}

void Sdk::MeetConflict() {
    mNative->Auth().MeetConflict();
}

}  // namespace quillmere::standin
