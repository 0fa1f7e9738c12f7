#include "platform/quib/bridge/record.h"

#include <algorithm>

namespace quillmere::quib {

std::string_view TakeKey(std::string_view& keys) {
    keys.remove_prefix(std::min(keys.find_first_not_of(", "), keys.size()));
    const std::string_view key = keys.substr(0, keys.find(','));
    keys.remove_prefix(key.size());
    return key;
}

}  // namespace quillmere::quib
