#include "engine/io/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace quillmere::engine {
namespace {

constexpr std::string_view kLoopbackHosts[] = {"localhost", "127.0.0.1", "::1"};

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> Part(CURLU* handle, CURLUPart part, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK) return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> owned(text);
    return std::string(text);
}

std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
    // The transfers take the text up to its first NUL; an address with one is not what it seems.
    if (text.find('\0') != text.npos) return std::nullopt;
    const std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string whole(text);
    if (curl_url_set(handle.get(), CURLUPART_URL, whole.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = Part(handle.get(), CURLUPART_SCHEME, 0);
    auto host = Part(handle.get(), CURLUPART_HOST, CURLU_URLDECODE);
    const auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty()) return std::nullopt;

    Url url{.scheme = LowerCase(std::move(*scheme)), .host = LowerCase(std::move(*host))};
    if (url.host.size() >= 2 && url.host.front() == '[' && url.host.back() == ']') {
        url.host = url.host.substr(1, url.host.size() - 2);
    }
    if (port) url.port = std::atoi(port->c_str());
    return url;
}

bool IsLoopback(const Url& url) {
    return std::ranges::find(kLoopbackHosts, url.host) != std::end(kLoopbackHosts);
}

bool IsHttps(const Url& url) {
    return url.scheme == "https";
}

bool IsLoopbackUrl(std::string_view text) {
    const auto url = ParseUrl(text);
    return url && IsLoopback(*url);
}

bool IsHttpsUrl(std::string_view text) {
    const auto url = ParseUrl(text);
    return url && IsHttps(*url);
}

}  // namespace quillmere::engine
