#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/base/enum_names.h"

namespace quillmere::core {

/// Checks the names that the player types. While no word table is loaded, every text passes.
class BannedWordHelper final : public Singleton<BannedWordHelper> {
public:
    struct LanguageCode {
        static constexpr char Korean[] = "ko";
        static constexpr char English[] = "en";
        static constexpr char Japanese[] = "ja";
        static constexpr char ChineseTraditional[] = "zh-hant";
        static constexpr char ChineseSimplified[] = "zh-hans";
        static constexpr char All[] = "all";
    };
    struct CountryCode {
        static constexpr char Korea[] = "kr";
        static constexpr char UnitedStates[] = "us";
        static constexpr char Japan[] = "jp";
        static constexpr char Taiwan[] = "tw";
        static constexpr char China[] = "cn";
        static constexpr char All[] = "all";
    };
    QM_NESTED_ENUM(Usage, name = 0, sentence = 1, all = 2);

    /// Called once, while the application starts.
    static void Initialize();
    static bool isReady() { return Instance()._isReady; }

    /// The text with every banned word replaced: a text that comes back unchanged has none.
    static std::string Filter(std::string text, std::string_view replacement = "",
                              std::string_view languageCode = LanguageCode::All,
                              std::string_view countryCode = CountryCode::All,
                              Usage usage = Usage::all);

private:
    bool _isReady = false;
};

}  // namespace quillmere::core
