#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

namespace quillmere::core {

using BannedWordLogger = std::function<void(const std::string&)>;

/// Banned words in the order they apply. A key is "word, language, country, usage" with tabs
/// between the fields; an entry is active while its action is "on".
class BannedWordTable {
public:
    explicit BannedWordTable(BannedWordLogger logger = {}) : m_logger(std::move(logger)) {}

    void Set(const std::string& key, std::string action) {
        mEntries.insert_or_assign(key, std::move(action));
    }

    std::string ApplyBannedWordsFilter(std::string sentence, std::string_view replacement,
                                       std::string_view language, std::string_view country,
                                       std::string_view usage) const;

private:
    engine::OrderedMap<std::string, std::string> mEntries;
    BannedWordLogger m_logger;
};

}  // namespace quillmere::core
