#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/system_language.h"

namespace quillmere::ui {

/// Texts by language and key. The forms without a language use the current one.
class TextMap {
public:
    using Language = engine::SystemLanguage;
    using Texts = std::unordered_map<std::string, std::string>;

    Language currentLanguage() const { return _currentLanguage; }
    void SetCurrentLanguage(Language language) { _currentLanguage = language; }

    Texts& currentTextMap() { return textMap(_currentLanguage); }
    Texts& textMap(Language language) { return _textMaps[language]; }

    void SetText(const std::string& alias, std::string text);
    void SetText(Language language, const std::string& alias, std::string text);
    /// Empty for an unknown key.
    std::string GetText(const std::string& alias) const { return GetText(_currentLanguage, alias); }
    std::string GetText(Language language, const std::string& alias) const;
    void RemoveText(const std::string& alias) { RemoveText(_currentLanguage, alias); }
    void RemoveText(Language language, const std::string& alias) { textMap(language).erase(alias); }
    void Clear();
    void Clear(Language language) { textMap(language).clear(); }

    /// Replaces every known "{key}", also those that the replacements bring in.
    std::string Expand(Language language, std::string_view content) const;

private:
    Language _currentLanguage = Language::Korean;
    std::map<Language, Texts> _textMaps;
};

/// The length in bytes of the run of key characters that `text` begins with.
std::size_t TextKeyLength(std::string_view text);

}  // namespace quillmere::ui
