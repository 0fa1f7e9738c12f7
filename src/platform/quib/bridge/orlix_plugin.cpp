#include "platform/quib/bridge/orlix_plugin.h"

#include <map>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "platform/native_layer.h"
#include "platform/quib/bridge/native_caller.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib {
namespace {

constexpr std::string_view kObjectName = "QUIBOrlixPlugin";
/// Names our engine to the native layer.
constexpr std::string_view kPlatform = "Orlix";

constexpr std::string_view kProviderChanged = "setProviderChangedListener";
constexpr std::string_view kEngagement = "setEngagementHandler";
constexpr std::string_view kExitView = "showExit";
constexpr std::string_view kPlaybackViews[] = {
    "showPromotion", "showCustomContents", "showCustomContentsOnGameWindow",
    "showOfferwall", "showNews",           "showReview"};

using Handlers = std::map<int, AnswerHandler>;

struct Bridge {
    std::unique_ptr<IQUIBOrlixPluginNativeCaller> nativeCaller;
    std::string targetObject;
    int handlerId = 0;
    Handlers callbackHandler;
    Handlers openCallbackHandler;
    Handlers closeCallbackHandler;
    Handlers startPlaybackCallbackHandler;
    Handlers finishPlaybackCallbackHandler;
    Handlers exitCallbackHandler;
    AnswerHandler userEngagementHandler;
    AnswerHandler authV4ProviderChangeHandler;
    std::shared_ptr<IQUIBOrlixPluginNativeCallbackProcessor> callEngineProcessor =
        std::make_shared<QUIBOrlixPluginNativeCallbackProcessor>();
    bool isAfterSceneLoaded = false;

    Handlers* WaitingFor(std::string_view viewEvent) {
        if (viewEvent == "OPEN") return &openCallbackHandler;
        if (viewEvent == "CLOSE") return &closeCallbackHandler;
        if (viewEvent == "START_PLAYBACK") return &startPlaybackCallbackHandler;
        if (viewEvent == "FINISH_PLAYBACK") return &finishPlaybackCallbackHandler;
        if (viewEvent == "EXIT") return &exitCallbackHandler;
        return nullptr;
    }
};

engine::WorldLocal<Bridge> sBridge;

AnswerHandler Take(Handlers& handlers, int id) {
    auto entry = handlers.extract(id);
    return entry ? std::move(entry.mapped()) : AnswerHandler();
}

}  // namespace

int HandlerIdOf(const JsonValue& answer) {
    return FromJson(answer["handler"], kNoHandler);
}

void QUIBOrlixPlugin::InitPlugin() {
    engine::Object::Create(std::string(kObjectName))->AddComponent<QUIBOrlixPlugin>();
}

void QUIBOrlixPlugin::OnCreate() {
    sBridge->nativeCaller = createNativeCaller();
    sBridge->targetObject = Name();

    // The bridge may be made by the first scene's own hooks, or long after them.
    engine::Scenes& scenes = engine::Scenes::Current();
    if (scenes.HasLoadedAny()) OnAfterSceneLoad();
    scenes.onLoaded.Add(*this, [](const std::string&) { OnAfterSceneLoad(); });
}

std::unique_ptr<IQUIBOrlixPluginNativeCaller> QUIBOrlixPlugin::createNativeCaller() {
    if (auto layer = platform::NativeLayer::Current()) {
        return std::make_unique<QUIBOrlixPluginAndroidCaller>(std::move(layer));
    }
    return std::make_unique<QUIBOrlixPluginNotSupportPlatformCaller>();
}

JsonValue QUIBOrlixPlugin::createParam(std::string_view className, std::string_view methodName,
                                       AnswerHandler handler) {
    JsonValue request;
    Put(request, "targetObject", sBridge->targetObject);
    Put(request, "class", className);
    Put(request, "method", methodName);
    Put(request, "platform", kPlatform);
    if (!handler) return request;

    if (className == "Promotion") {
        Put(request, "handler", pushPromotionHandler(methodName, std::move(handler)));
    } else if (className == "AuthV4") {
        Put(request, "handler", pushAuthV4Handler(methodName, std::move(handler)));
    } else {
        Put(request, "handler", pushHandler(std::move(handler)));
    }
    return request;
}

JsonValue QUIBOrlixPlugin::callNative(const JsonValue& request) {
    // Before InitPlugin there is nobody to call, just as on a platform without the SDK.
    return sBridge->nativeCaller ? sBridge->nativeCaller->callNative(request) : JsonValue();
}

void QUIBOrlixPlugin::callEngine(std::string_view answer) {
    const auto processor = sBridge->callEngineProcessor;
    engine::Contain([&] { processor->Process(answer); });
}

void QUIBOrlixPlugin::setNativeCallbackProcessor(
    std::shared_ptr<IQUIBOrlixPluginNativeCallbackProcessor> processor) {
    sBridge->callEngineProcessor = std::move(processor);
}

int QUIBOrlixPlugin::pushHandler(AnswerHandler handler) {
    const int id = sBridge->handlerId++;
    sBridge->callbackHandler[id] = std::move(handler);
    return id;
}

int QUIBOrlixPlugin::pushAuthV4Handler(std::string_view methodName, AnswerHandler handler) {
    if (methodName != kProviderChanged) return pushHandler(std::move(handler));
    sBridge->authV4ProviderChangeHandler = std::move(handler);
    return sBridge->handlerId++;
}

int QUIBOrlixPlugin::pushPromotionHandler(std::string_view methodName, AnswerHandler handler) {
    Bridge& bridge = *sBridge;
    const int id = bridge.handlerId++;
    if (IsOneOf(methodName, kPlaybackViews)) {
        bridge.openCallbackHandler[id] = handler;
        bridge.closeCallbackHandler[id] = handler;
        bridge.startPlaybackCallbackHandler[id] = handler;
        bridge.finishPlaybackCallbackHandler[id] = handler;
    } else if (methodName == kExitView) {
        bridge.openCallbackHandler[id] = handler;
        bridge.closeCallbackHandler[id] = handler;
        bridge.exitCallbackHandler[id] = handler;
    } else if (methodName == kEngagement) {
        bridge.userEngagementHandler = std::move(handler);
    } else {
        bridge.callbackHandler[id] = std::move(handler);
    }
    return id;
}

// An answer that no handler waits for is dropped without a word.
AnswerHandler QUIBOrlixPlugin::popHandler(int id) {
    return Take(sBridge->callbackHandler, id);
}

AnswerHandler QUIBOrlixPlugin::popAuthV4Handler(const JsonValue& answer) {
    if (MethodOf(answer) == kProviderChanged) return sBridge->authV4ProviderChangeHandler;
    return popHandler(HandlerIdOf(answer));
}

AnswerHandler QUIBOrlixPlugin::popPromotionHandler(const JsonValue& answer) {
    const int id = HandlerIdOf(answer);
    if (id == kNoHandler) return {};

    const std::string method = MethodOf(answer);
    if (method == kEngagement) return sBridge->userEngagementHandler;
    if (method != kExitView && !IsOneOf(method, kPlaybackViews)) return popHandler(id);

    const auto event = engine::ToUpper(FromJson<std::string>(answer["promotionEventType"]));
    Handlers* const waiting = sBridge->WaitingFor(event);
    return waiting ? Take(*waiting, id) : AnswerHandler();
}

void QUIBOrlixPlugin::OnAfterSceneLoad() {
    sBridge->isAfterSceneLoaded = true;
}

bool& QUIBOrlixPlugin::isAfterSceneLoaded() {
    return sBridge->isAfterSceneLoaded;
}

}  // namespace quillmere::quib
