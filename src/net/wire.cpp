#include "net/wire.h"

#include <utf8.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/cipher/aes256_cipher.h"
#include "core/cipher/crypto.h"
#include "engine/base/date_time.h"
#include "engine/host/local_time.h"
#include "engine/scene/world.h"
#include "session/cache_data_manager.h"

namespace quillmere::net::wire {
namespace {

using namespace engine;

constexpr double mTimeOut = 5;

constexpr int kKeys = 100'000'000;

/// Where this run's keys start, taken from the clock at its first request.
WorldLocal<std::optional<int>> sKeyOffset;

/// The server answers a key that it has seen before with its first answer, in any later session
/// too, so a run must not draw the keys of the run before even when the game's random source was
/// seeded alike: each run turns its draws by an offset of its own. The draw itself stays, so that
/// the game's other random choices come out as before.
int UniqueKey() {
    const int drawn = World::Current().GetRandom().Range(0, kKeys);
    if (!*sKeyOffset) {
        const auto now = std::chrono::nanoseconds(World::Current().WallTime().time_since_epoch());
        const std::uint64_t mixed = static_cast<std::uint64_t>(now.count()) * 0x9E3779B97F4A7C15U;
        sKeyOffset = static_cast<int>((mixed >> 20) % kKeys);
    }
    return (drawn + **sKeyOffset) % kKeys;
}

void AddIfAbsent(Params& data, Param param) {
    if (!FindParam(data, param.key)) data.push_back(std::move(param));
}

/// The UTF-16 unit of the "\uXXXX" that `text` starts with.
std::optional<char16_t> UnitAt(std::string_view text) {
    if (text.size() < 6 || !text.starts_with("\\u")) return std::nullopt;
    std::uint16_t unit = 0;
    const char* end = text.data() + 6;
    if (std::from_chars(text.data() + 2, end, unit, 16).ptr != end) return std::nullopt;
    return unit;
}

/// Takes a run of "\uXXXX" off `text` as one, since a character may need two of them.
std::string TakeUnits(std::string_view& text) {
    std::u16string units;
    for (; const auto unit = UnitAt(text); text.remove_prefix(6)) units += *unit;
    try {
        return utf8::utf16to8(units);
    } catch (const utf8::exception&) {
        return "\uFFFD";
    }
}

char EscapedCharacter(char letter) {
    constexpr std::string_view kLetters = "abefnrtv";
    constexpr std::string_view kControls = "\a\b\x1b\f\n\r\t\v";
    const std::size_t index = kLetters.find(letter);
    return index != std::string_view::npos ? kControls[index] : letter;
}

}  // namespace

void AddEnvelope(Params& data, const std::string& url) {
    if (const auto& sessionID = session::CacheDataManager::Instance().sessionID) {
        AddIfAbsent(data, {"url", url});
        AddIfAbsent(data, {"session_id", sessionID});
        AddIfAbsent(data, {"DateTime", engine::LocalNow().ToString("yyyyMMdd:HH:mm:ss")});
        AddIfAbsent(data, {"os_type", "aos"});
    }
    AddIfAbsent(data, {"seq", UniqueKey()});
    AddIfAbsent(data, {"DateTimefff", nullptr});
    FindParam(data, "DateTimefff")->value = engine::LocalNow().ToString("yyyyMMdd:HH:mm:ss.fff");
}

HttpRequest SealRequest(std::string url, const Params& data) {
    return {.url = std::move(url),
            .method = "POST",
            .headers = {{"Content-Type", " text/plain"}},  // the blank is part of the protocol
            .body = core::AES256Cipher::AES_encrypt(ToJsonText(data)),
            .timeout = mTimeOut};
}

std::optional<Answer> OpenAnswer(std::string_view body) {
    try {
        return Answer::Parse(core::AES256Cipher::AES_decrypt(Unescape(body)));
    } catch (const core::CipherError&) {
        return std::nullopt;
    }
}

std::string Unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    while (!text.empty()) {
        if (text.front() != '\\' || text.size() == 1) {
            plain += text.front();
            text.remove_prefix(1);
        } else if (UnitAt(text)) {
            plain += TakeUnits(text);
        } else {
            plain += EscapedCharacter(text[1]);
            text.remove_prefix(2);
        }
    }
    return plain;
}

}  // namespace quillmere::net::wire
