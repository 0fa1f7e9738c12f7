#include "platform/quib/bridge/native_caller.h"

#include "platform/native_layer.h"
#include "platform/quib/analytics.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/chat/chat.h"
#include "platform/quib/configuration.h"
#include "platform/quib/device/platform_helper.h"
#include "platform/quib/promotion.h"
#include "platform/quib/push.h"
#include "platform/quib/social/data_store.h"
#include "platform/quib/social/game_services.h"
#include "platform/quib/social/match_making.h"
#include "platform/quib/social/social.h"

namespace quillmere::quib {
namespace {

struct Route {
    std::string_view className;
    void (*executeEngine)(const JsonValue& answer);
};

constexpr Route kRoutes[] = {
    {"Analytics", Analytics::executeEngine},
    {"Configuration", Configuration::executeEngine},
    {"AuthV4", AuthV4::executeEngine},
    {"SocialQuib", SocialQuib::executeEngine},
    {"SocialFacebook", SocialFacebook::executeEngine},
    {"SocialGoogle", SocialGoogle::executeEngine},
    {"Promotion", Promotion::executeEngine},
    {"Push", Push::executeEngine},
    {"PlatformHelper", PlatformHelper::executeEngine},
    {"ProviderGoogle", ProviderGoogle::executeEngine},
    {"AuthV4Helper", AuthV4::Helper::executeEngine},
    {"SocialV4", SocialV4::executeEngine},
    {"DataStore", DataStore::executeEngine},
    {"MatchMaking", MatchMaking::executeEngine},
    {"Chat", Chat::executeEngine},
};

}  // namespace

JsonValue QUIBOrlixPluginAndroidCaller::callNative(const JsonValue& request) {
    const Text answer = _androidClass->CallStatic("com.quib.plugin.QuibPluginOrlix", "callNative",
                                                  {request.Print()});
    return JsonValue::Parse(answer.value_or(""));
}

void QUIBOrlixPluginNativeCallbackProcessor::Process(std::string_view text) {
    // An answer that is no JSON object names no class either, and is dropped as quietly.
    const JsonValue answer = JsonValue::Parse(text);
    const Text className = answer["class"].AsString();
    for (const Route& route : kRoutes) {
        if (className == route.className) return route.executeEngine(answer);
    }
}

}  // namespace quillmere::quib
