#pragma once

#include "engine/base/enum_names.h"

namespace quillmere::engine {

/// The codes of the device languages. They are stored, so the order is fixed.
QM_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech,
        Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
        Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian,
        Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish,
        Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi,
        Unknown);

}  // namespace quillmere::engine
