#pragma once

#include <memory>
#include <string_view>

#include "platform/quib/bridge/json_value.h"

namespace quillmere::platform {
class NativeLayer;
}

namespace quillmere::quib {

/// Hands a request to the native layer and returns its synchronous answer.
class IQUIBOrlixPluginNativeCaller {
public:
    virtual ~IQUIBOrlixPluginNativeCaller() = default;
    virtual JsonValue callNative(const JsonValue& request) = 0;
};

/// Speaks JSON text to the SDK's bridge class on the phone.
class QUIBOrlixPluginAndroidCaller final : public IQUIBOrlixPluginNativeCaller {
public:
    explicit QUIBOrlixPluginAndroidCaller(std::shared_ptr<platform::NativeLayer> layer)
        : _androidClass(std::move(layer)) {}
    JsonValue callNative(const JsonValue& request) override;

private:
    std::shared_ptr<platform::NativeLayer> _androidClass;
};

/// Without a native layer, getters give their defaults and callbacks never run.
class QUIBOrlixPluginNotSupportPlatformCaller final : public IQUIBOrlixPluginNativeCaller {
public:
    JsonValue callNative(const JsonValue&) override { return {}; }
};

/// Receives the text of each asynchronous answer.
class IQUIBOrlixPluginNativeCallbackProcessor {
public:
    virtual ~IQUIBOrlixPluginNativeCallbackProcessor() = default;
    virtual void Process(std::string_view answer) = 0;
};

/// Routes an answer to the service that its "class" names.
class QUIBOrlixPluginNativeCallbackProcessor final
    : public IQUIBOrlixPluginNativeCallbackProcessor {
public:
    void Process(std::string_view answer) override;
};

}  // namespace quillmere::quib
