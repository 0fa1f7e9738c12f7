#include "platform/quib/device/platform_helper.h"

#include "engine/base/encoding.h"
#include "engine/gfx/bitmap.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib::PlatformHelper {
namespace {

constexpr Service Call{"PlatformHelper"};
constexpr std::string_view kAnswered[] = {"share",
                                          "shareText",
                                          "shareMedia",
                                          "showInAppBrowser",
                                          "showInAppWebView",
                                          "requestUserPermissions",
                                          "getLaunchParameters"};

}  // namespace

void share(const PlatformShare& platformShare, const onShare& listener) {
    Call("share", Reply(listener))
        .With(PlatformShare::SHARE_TYPE, static_cast<int>(platformShare.getShareType()))
        .With(PlatformShare::DATA_SUBJECT, platformShare.getSubject())
        .With(PlatformShare::DATA_TEXT, platformShare.getText())
        .With(PlatformShare::DATA_MEDIA,
              platformShare.getMedia().value_or(std::vector<std::string>()))
        .Send();
}

void requestUserPermissions(const std::vector<std::string>& requests,
                            const onRequestUserPermissions& listener) {
    Call("requestUserPermissions",
         Reply(listener, PrintedEntries{"granted"}, PrintedEntries{"denied"}))
        .With("requests", requests)
        .Send();
}

void completeUpdate(int completeState) {
    Call("completeUpdate").With("completeState", completeState).Send();
}

void showInAppBrowser(const InAppBrowserParam& param, const onInAppBrowser& listener) {
    Call("showInAppBrowser", Reply(listener)).With("param", param.toJsonString()).Send();
}

void showInAppWebView(const InAppWebViewParam& param, const onInAppWebView& listener) {
    Call("showInAppWebView", Reply(listener)).With("param", param.toJsonString()).Send();
}

void openBrowser(const OpenBrowserParam& param) {
    Call("openBrowser")
        .With("url", param.url)
        .With("useIncognitoMode", param.useIncognitoMode)
        .Send();
}

void getLaunchParameters(const onParameters& listener) {
    Call("getLaunchParameters", Reply(listener, "parameters")).Send();
}

std::string saveQrcodeToPng(std::string_view qrcodestring) {
    const auto file = engine::World::Current().Get<engine::Folders>().Data() / "ShareImage.png";
    engine::WriteFile(file, engine::EncodePng(engine::DecodeImage(qrcodestring)));
    return file.string();
}

std::string StringToByteArray(std::string_view hex) {
    if (auto bytes = engine::FromHex(hex)) return std::move(*bytes);
    throw std::invalid_argument("The text is not pairs of hexadecimal digits.");
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace quillmere::quib::PlatformHelper
