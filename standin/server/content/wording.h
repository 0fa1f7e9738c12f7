#pragma once

#include <string>

#include "standin/server/json.h"

namespace quillmere::standin {

/// Numbered as in requests.
enum class Language { Korean = 1, English = 2 };

inline constexpr Language kLanguages[] = {Language::English, Language::Korean};

/// The language's mark in file names.
inline const char* SuffixOf(Language language) {
    return language == Language::Korean ? "_ko" : "_en";
}

/// A text in both languages.
struct Wording {
    const std::string& In(Language language) const {
        return language == Language::Korean ? korean : english;
    }

    std::string english;
    std::string korean;
};

inline void from_json(const Json& json, Wording& wording) {
    wording.english = json.is_string() ? json : json.at("en");
    wording.korean = json.is_string() ? json : json.at("ko");
}

}  // namespace quillmere::standin
