#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "platform/quib/bridge/json_value.h"

namespace quillmere::quib {

class IQUIBOrlixPluginNativeCaller;
class IQUIBOrlixPluginNativeCallbackProcessor;

/// A waiting callback, which knows how to read its own arguments from the answer.
using AnswerHandler = std::function<void(const JsonValue& answer)>;

inline constexpr int kNoHandler = -1;

/// The id that an answer repeats from its request, or `kNoHandler`.
int HandlerIdOf(const JsonValue& answer);

/// The bridge to the SDK's native layer: sends requests, keeps their callbacks by handler id, and
/// is the object that asynchronous answers are addressed to. Main thread only.
class QUIBOrlixPlugin final : public engine::Component {
public:
    /// Creates the bridge object, which outlives scenes.
    static void InitPlugin();
    static std::unique_ptr<IQUIBOrlixPluginNativeCaller> createNativeCaller();

    /// The head of a request. A handler is registered, and its id added.
    static JsonValue createParam(std::string_view className, std::string_view methodName,
                                 AnswerHandler handler);
    static JsonValue callNative(const JsonValue& request);

    /// Where the native layer sends every asynchronous answer.
    void callEngine(std::string_view answer);
    static void setNativeCallbackProcessor(
        std::shared_ptr<IQUIBOrlixPluginNativeCallbackProcessor> processor);

    /// One-shot handlers are removed as they are found, a promotion view's once for each of its
    /// events; the provider-change and engagement listeners stay.
    static AnswerHandler popHandler(int id);
    static AnswerHandler popAuthV4Handler(const JsonValue& answer);
    static AnswerHandler popPromotionHandler(const JsonValue& answer);

    static void OnAfterSceneLoad();
    static bool& isAfterSceneLoaded();

    /// Called around SDK views with text fields. Our platforms need nothing done.
    static void IMECompositionModeOn() {}
    static void IMECompositionModeRestore() {}

private:
    void OnCreate() override;

    static int pushHandler(AnswerHandler handler);
    static int pushAuthV4Handler(std::string_view methodName, AnswerHandler handler);
    static int pushPromotionHandler(std::string_view methodName, AnswerHandler handler);
};

}  // namespace quillmere::quib
