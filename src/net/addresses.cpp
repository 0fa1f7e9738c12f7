#include "net/addresses.h"

#include "engine/base/format.h"
#include "engine/io/url.h"

namespace quillmere::net {

bool MayFollow(std::string_view asked, std::string_view named) {
    // Read as the transfers will read them, so that a text that merely begins like this machine
    // (a user name, a port, an escaped letter) leads nowhere else in the clear.
    if (!engine::IsHttpsUrl(asked)) return true;
    const auto url = engine::ParseUrl(named);
    return url && (engine::IsHttps(*url) || (url->scheme == "http" && engine::IsLoopback(*url)));
}

RefusedAddress::RefusedAddress(std::string_view asked, const Answer& named)
    : std::runtime_error(engine::Format(
          "The answer of {0} names in {1} an address which is not https", asked, named.Place())) {}

std::string Follow(std::string_view asked, const Answer& named) {
    std::string address = named.Text();
    if (!MayFollow(asked, address)) throw RefusedAddress(asked, named);
    return address;
}

}  // namespace quillmere::net
