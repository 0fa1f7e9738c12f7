#include "net/addresses.h"

#include "engine/base/format.h"

namespace quillmere::net {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";
constexpr std::string_view kLoopbackHosts[] = {"127.0.0.1", "localhost", "[::1]"};

bool IsLoopback(std::string_view address) {
    if (!address.starts_with(kHttp)) return false;
    const std::string_view rest = address.substr(kHttp.size());
    for (const std::string_view host : kLoopbackHosts) {
        if (!rest.starts_with(host)) continue;
        const std::string_view after = rest.substr(host.size());
        if (after.empty() || after.front() == ':' || after.front() == '/') return true;
    }
    return false;
}

}  // namespace

bool MayFollow(std::string_view asked, std::string_view named) {
    return !asked.starts_with(kHttps) || named.starts_with(kHttps) || IsLoopback(named);
}

RefusedAddress::RefusedAddress(std::string_view asked, std::string_view named)
    : std::runtime_error(
          engine::Format("The answer of {0} names {1}, which is not https", asked, named)) {}

std::string Follow(std::string_view asked, std::string_view named) {
    if (!MayFollow(asked, named)) throw RefusedAddress(asked, named);
    return std::string(named);
}

}  // namespace quillmere::net
