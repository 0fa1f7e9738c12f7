/*
 * Gathers independent helpers for colours, service time, text, data files, random draws and scene
 * objects. Most keep nothing between calls; the exceptions are the random draws, which advance the
 * world's generator, and the clip restart, which remembers a delay for each player. Time
 * conversions lean on the session for the region and the server clock. The weighted draws share
 * one index search.
 */
#include "core/util/ugui_util.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/debug.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/anim/animation.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/io/files.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::core::UGUIUtil {

using namespace engine;

namespace {

Random& Rnd() {
    return World::Current().GetRandom();
}

template <class Weight>
int WeightedIndex(std::span<const Weight> weights, Weight drawn) {
    // Takes the weights off the draw until it falls inside one. With weights 10, 30, 60 and a draw
    // of 35, the first leaves 25, which is below 30, so the index is 1. A draw at or past the sum
    // gives -1, and a zero weight is never hit.
    for (int i = 0; i < std::ssize(weights); ++i) {
        if (drawn < weights[i]) return i;
        drawn -= weights[i];
    }
    return -1;
}

/// The delay that each clip player was last given: like its pace, it holds until another is given.
WorldLocal<std::vector<std::pair<Ref<Animation>, float>>> sTweenDelays;

float TweenDelay(const Ref<Animation>& player, float delay) {
    auto& delays = *sTweenDelays;
    // Drops entries whose player is gone, so the list does not grow with dead objects.
    std::erase_if(delays, [](const auto& entry) { return !entry.first; });
    const auto found = std::ranges::find(delays, player, &std::pair<Ref<Animation>, float>::first);
    // A negative delay asks for the remembered one, or 0 for a player not yet seen. Zero is a real
    // value and replaces what was stored.
    if (delay < 0) return found == delays.end() ? 0 : found->second;
    if (found == delays.end()) {
        delays.emplace_back(player, delay);
    } else {
        found->second = delay;
    }
    return delay;
}

// The player is taken by value because the coroutine outlives the call that starts it.
Task<> PlayLater(Ref<Animation> player, float delay) {
    // It waits at its start.
    player->SetTime(player->GetTime());
    player->Stop();
    co_await Seconds(delay);
    player->Play();
}

}  // namespace

std::optional<Color> TryHexToColor(std::string_view hex) {
    const std::string digits = Replace(hex, "#", "");
    if (digits.size() < 6) return std::nullopt;
    // Eight digits keep their alpha; seven, or more than eight, are cut to the first six.
    return Color::Parse("#" + digits.substr(0, digits.size() == 8 ? 8 : 6));
}

Color HexToColor(std::string_view hex) {
    if (const auto color = TryHexToColor(hex)) return *color;
    Debug::LogErrorFormat("컬러를 찾을수 없습니다. 입력 컬러 -> {0}", hex);
    return Color::Black();
}

void SetAlpha(const Object& go, float alpha) {
    for (const Ref<Graphic>& graphic : go.GetComponentsInChildren<Graphic>())
        graphic->SetAlpha(alpha);
}

void RefreshShader(Object& go, bool includeChildren) {
    const auto rebind = [](const std::shared_ptr<Material>& material) {
        if (material && !material->RebindShader())
            Debug::Log("shader not found!!! - " + material->GetShader()->Name());
    };
    // The empty type_identity argument only carries the component type, so one lambda serves all
    // three kinds.
    const auto each = [&]<class T>(std::type_identity<T>) {
        const auto found = includeChildren ? go.GetComponentsInChildren<T>(Inactive::Include)
                                           : go.GetComponents<T>();
        for (const Ref<T>& part : found) rebind(part->GetMaterial());
    };
    each(std::type_identity<Graphic>());
    each(std::type_identity<SpriteRenderer>());
    each(std::type_identity<SkeletonAnimation>());
}

DateTime CountryFromDateTime(DateTime timestamp) {
    // The minimum date passes through unshifted, as taking 8 hours from it would leave the range.
    // Otherwise 20:00 UTC becomes 05:00 the next day in the Korean service and 12:00 in the global
    // one.
    if (timestamp == DateTime::MinValue()) return timestamp;
    return timestamp.AddHours(session::CacheDataManager::Instance().isGlobal() ? -8 : 9);
}

DateTime CountryFromUnixTimestamp(double timestamp) {
    return records::ServiceTime(timestamp);
}

DateTime FixedKoreaTime(double timestamp) {
    return records::KoreaTime(timestamp);
}

DateTime GetKoreaTime() {
    return records::KoreaTime(session::CacheDataManager::Instance().serverTimestamp());
}

DateTime FromUnixTimestamp(double timestamp) {
    return records::FromUnixSeconds(timestamp);
}

std::int64_t ToUnixTimestamp(DateTime date) {
    // The cast drops any fraction of a second.
    return static_cast<std::int64_t>((date - FromUnixTimestamp(0)).TotalSeconds());
}

std::string GetDay(std::string_view day, int type) {
    // Builds a translation key: "mon" becomes "{mon}" for type 0 and "{mon_long}" otherwise.
    return ui::TextTranslator::Translate("{" + std::string(day) + (type == 0 ? "}" : "_long}"));
}

std::string TextLine(std::string_view mes, int leng) {
    // Blanks are left out of this test but counted in the cut. "ab cd ef" stays whole at 6; at 3
    // it is cut to "ab ", and the blank before the dots is removed, giving "ab...".
    if (Utf16Length(Replace(mes, " ", "")) <= leng) return std::string(mes);
    return Replace(Utf16Substring(mes, 0, std::max(leng, 0)) + "...", " ...", "...");
}

std::string GetDataStringSize(std::int64_t pDrvSize, int pi) {
    constexpr std::string_view kUnits[] = {"Byte", "KB", "MB", "GB", "TB"};
    constexpr std::string_view kFormats[] = {"{0:F1}{1}", "{0:F2}{1}", "{0:F3}{1}"};
    double size = static_cast<double>(pDrvSize);
    std::size_t unit = 0;
    // Stops at TB, so larger sizes just show a larger number.
    for (; size >= 1024 && unit + 1 < std::size(kUnits); ++unit) size /= 1024;
    if (unit > 0 && pi >= 1 && pi <= 3) return Format(kFormats[pi - 1], size, kUnits[unit]);
    // Plain bytes never get decimals. Halves round to the even number, so 2560 without decimals is
    // "2KB".
    return Format("{0}{1}", static_cast<std::int64_t>(RoundHalfEven(size)), kUnits[unit]);
}

int StringRemove0UptoWord(std::string_view str, std::string_view word) {
    // Only the length of the word counts; the text is not checked to begin with it.
    return ParseInt(Utf16Substring(str, Utf16Length(word)));
}

std::string GetJsonData(const std::filesystem::path& filePath) {
    return SecurityPlayerPrefs::Decrypt(ReadFile(filePath));
}

std::string GetJsonDataByte(const std::filesystem::path& filePath) {
    return GetJsonData(filePath);
}

std::string AddByteToArray(std::string_view aByte, std::string_view bByte) {
    return std::string(aByte).append(bByte);
}

std::string RemoveByteToArray(std::string_view totalByte, std::string_view bByte) {
    // Cuts as many bytes off the end as bByte has, without comparing them. The min keeps the
    // unsigned subtraction from wrapping when bByte is the longer.
    return std::string(
        totalByte.substr(0, totalByte.size() - std::min(totalByte.size(), bByte.size())));
}

bool IsRndTrue(int value, int maxValue) {
    return Rnd().Range(0, maxValue) < value;
}

int GetRndChcIdx(std::span<const int> rand, int maxValue) {
    return WeightedIndex(rand, Rnd().Range(0, maxValue));
}

int GetRndValue(std::span<const float> value) {
    // Scaling by the sum means the weights need not add up to 1: with 1 and 3, a draw of 0.5
    // becomes 2 and picks index 1.
    return WeightedIndex(value, std::accumulate(value.begin(), value.end(), 0.f) * Rnd().Value());
}

int GetRndValue(std::span<const int> value) {
    if (value.empty()) throw std::out_of_range("there is no value to draw");
    return value[Rnd().Range(0, static_cast<int>(value.size()))];
}

int GetRndValue(int rowRange, int maxRange) {
    return Rnd().Range(rowRange, maxRange);
}

std::vector<int> GetRndOrderIdx(int length) {
    std::vector<int> order;
    // Inserts each number at one of the i + 1 places open to it, which makes all orders equally
    // likely. Placing 2 at position 1 of [1, 0] gives [1, 2, 0].
    for (int i = 0; i < length; ++i) order.insert(order.begin() + Rnd().Range(0, i + 1), i);
    return order;
}

Ref<Object> AddChild(Ref<Object> parent, Ref<Object> original, int layer) {
    if (!original) return {};
    const Ref<Object> copy = original->Clone(parent);
    // Without a parent the copy keeps the transform and layer it was cloned with.
    if (!parent || !copy) return copy;
    Transform& transform = copy->GetTransform();
    transform.SetLocalPosition(Vec2(0));
    transform.SetAngles(Vec3(0));
    transform.SetLocalScale(Vec2(1));
    if (layer >= -1 && layer <= 31) copy->SetLayer(layer == -1 ? parent->Layer() : layer);
    return copy;
}

void TweenResetStart(Object& go, bool reverse, float duration, float delay) {
    go.SetActive(true);
    const Ref<Animation> player = go.GetComponent<Animation>();
    if (!player) return;
    // Played backwards, the clip starts at its end, which tells its length.
    const float pace = std::abs(player->Speed());
    player->SetSpeed(-1);
    if (!player->Play()) return;
    // A clip of 2 seconds with a duration of 0.5 runs at speed 4.
    const float speed = duration > 0 ? player->GetTime() / duration : pace;
    player->SetSpeed(reverse ? -speed : speed);
    player->Play();
    // Cancels a delayed start left from an earlier call, which would otherwise restart the clip
    // midway.
    player->StopAllTasks();
    if (const float wait = TweenDelay(player, delay); wait > 0)
        player->StartTask(PlayLater(player, wait));
}

bool IsDebugBuild(bool log) {
    if (Debug::isDebugBuild() && log) Debug::LogError("Warning! development build is enabled.");
    return Debug::isDebugBuild();
}

}  // namespace quillmere::core::UGUIUtil
