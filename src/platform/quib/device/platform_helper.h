#pragma once

#include "platform/quib/device/platform_params.h"
#include "platform/quib/result_api.h"

/// Services of the device: sharing, permissions, updates and browsers.
namespace quillmere::quib::PlatformHelper {

using onShare = Callback<>;
using onInAppBrowser = Callback<>;
using onInAppWebView = Callback<>;
/// After the result: the granted and the denied permissions, each as JSON text with its quotes.
using onRequestUserPermissions = Callback<std::vector<std::string>, std::vector<std::string>>;
using onParameters = Callback<std::string>;

void share(const PlatformShare& platformShare, const onShare& listener);
void requestUserPermissions(const std::vector<std::string>& requests,
                            const onRequestUserPermissions& listener);
void completeUpdate(int completeState);
void showInAppBrowser(const InAppBrowserParam& param, const onInAppBrowser& listener);
void showInAppWebView(const InAppWebViewParam& param, const onInAppWebView& listener);
void openBrowser(const OpenBrowserParam& param);
void getLaunchParameters(const onParameters& listener);

/// Stores the bytes of a PNG or JPEG file as "ShareImage.png" and returns its path. Throws when
/// they are neither, or the file cannot be written.
std::string saveQrcodeToPng(std::string_view qrcodestring);
/// Throws `std::invalid_argument` unless the text is pairs of hexadecimal digits.
std::string StringToByteArray(std::string_view hex);

void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::PlatformHelper
