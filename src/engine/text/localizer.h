#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/system_language.h"

namespace quillmere::engine {

/// How labels resolve the "{keys}" that their templates give them. The game provides the texts.
class Localizer {
public:
    using Translator = std::function<std::string(std::string_view)>;

    static Localizer& Current();

    /// The host sets it at start-up; English without one.
    SystemLanguage DeviceLanguage() const { return mDeviceLanguage; }
    void SetDeviceLanguage(SystemLanguage language) { mDeviceLanguage = language; }

    void SetTranslator(Translator translator);
    /// The text itself while there is no translator.
    std::string Translate(std::string_view text) const;

    /// The language or the texts have changed: every label translates its keys again.
    void Refresh();
    /// Grows with every refresh.
    int Revision() const { return mRevision; }

private:
    SystemLanguage mDeviceLanguage = SystemLanguage::English;
    Translator mTranslator;
    int mRevision = 0;
};

}  // namespace quillmere::engine
