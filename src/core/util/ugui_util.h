#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/scene/fwd.h"

/// Small tools that many screens share.
namespace quillmere::core::UGUIUtil {

/// Six or eight hexadecimal digits, "#" allowed. Anything else is black, with an error.
engine::Color HexToColor(std::string_view hex);
/// The same, with none for anything else.
std::optional<engine::Color> TryHexToColor(std::string_view hex);
constexpr engine::Color GetZeroAlpha(engine::Color color) {
    return color.WithAlpha(0);
}
constexpr engine::Color GetOneAlpha(engine::Color color) {
    return color.WithAlpha(1);
}
/// For every active graphic at and under `go`.
void SetAlpha(const engine::Object& go, float alpha);
/// Binds the materials of the object's graphics, sprites and figures (and of its children's, when
/// asked) to the built-in shaders of the same names, as an object made from a bundle needs. A
/// shader that is not built in is logged, and kept.
void RefreshShader(engine::Object& go, bool includeChildren);

// Of the conversions from Unix seconds, a negative number gives the minimum date.
/// Into the service's time: UTC+9 in the Korean service, UTC-8 in the global one.
engine::DateTime CountryFromDateTime(engine::DateTime timestamp);
engine::DateTime CountryFromUnixTimestamp(double timestamp);
engine::DateTime FixedKoreaTime(double timestamp);
/// The server clock in Korean time.
engine::DateTime GetKoreaTime();
engine::DateTime FromUnixTimestamp(double timestamp);
std::int64_t ToUnixTimestamp(engine::DateTime date);
/// The name of a weekday; the long one unless `type` is 0.
std::string GetDay(std::string_view day, int type = 0);

/// Cut to `leng` characters and "..." when it has more than that besides its blanks.
std::string TextLine(std::string_view mes, int leng);
/// "1.5KB". `pi` is the number of decimals, from 1 to 3; any other gives none.
std::string GetDataStringSize(std::int64_t pDrvSize, int pi);
int StringRemove0UptoWord(std::string_view str, std::string_view word);

/// The decrypted text of a downloaded data file. Throws when it is missing or damaged.
std::string GetJsonData(const std::filesystem::path& filePath);
std::string GetJsonDataByte(const std::filesystem::path& filePath);
std::string AddByteToArray(std::string_view aByte, std::string_view bByte);
std::string RemoveByteToArray(std::string_view totalByte, std::string_view bByte);

bool IsRndTrue(int value, int maxValue);
// Weighted indices; -1 when none is hit.
int GetRndChcIdx(std::span<const int> rand, int maxValue);
int GetRndValue(std::span<const float> value);
/// One of the values, all equally likely. Throws when there is none.
int GetRndValue(std::span<const int> value);
int GetRndValue(int rowRange, int maxRange);
/// 0 to `length` - 1 in random order.
std::vector<int> GetRndOrderIdx(int length);

/// A copy of `original` at the origin of `parent`. `layer` -1 takes the parent's.
engine::Ref<engine::Object> AddChild(engine::Ref<engine::Object> parent,
                                     engine::Ref<engine::Object> original, int layer = -1);
/// Shows the object and plays its clip player's first clip over. -1 keeps the pace, or the delay,
/// that the player was last given.
void TweenResetStart(engine::Object& go, bool reverse = false, float duration = -1,
                     float delay = -1);
bool IsDebugBuild(bool log = false);

}  // namespace quillmere::core::UGUIUtil

namespace quillmere {
namespace UGUIUtil = core::UGUIUtil;
}  // namespace quillmere
