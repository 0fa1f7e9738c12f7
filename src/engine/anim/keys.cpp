/*
 * Parses the text of keys and interpolates between them. It works in two steps: the constructor
 * splits times, texts and eases, and the values stay zero until `ReadNumbers` or `ReadColors` is
 * told what the texts are. `ValueAt` is of use only after that.
 */
#include "engine/anim/keys.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/scene/field.h"

namespace quillmere::engine {
namespace {

template <class T>
T Parsed(std::string_view text) {
    T value{};
    ParseValue(text, value);
    return value;
}

/// A word without a colon belongs to the key before it, as in "0:ink 0.6".
std::vector<std::string> SplitKeys(std::string_view text) {
    std::vector<std::string> items;
    for (const std::string& word : Split(text, ' ')) {
        if (word.empty()) continue;
        const bool followsValue = !items.empty() && std::ranges::count(items.back(), ':') < 2;
        const auto colon = word.find(':');
        // Tells "0:ink 0.6:OutQuad", one key, from "0:1 0.2:5", two keys. An ease may be a number
        // too, so without the capital letter the 5 could pass for one.
        const bool isAlphaAndEase = colon != word.npos && word.find(':', colon + 1) == word.npos &&
                                    ParseEnum<Ease>(word.substr(colon + 1)) &&
                                    std::isupper(static_cast<unsigned char>(word[colon + 1]));
        if (followsValue && (colon == word.npos || isAlphaAndEase)) {
            items.back() += ' ' + word;
        } else {
            items.push_back(word);
        }
    }
    return items;
}

}  // namespace

KeyEase ParseKeyEase(std::string_view text) {
    return text == "Step" ? KeyEase() : Parsed<Ease>(text);
}

Keys::Keys(std::string_view text, KeyEase ease) {
    // Text without a colon, even when blank, is one key at 0, which keeps `keys` from being empty.
    if (text.find(':') == text.npos) {
        keys.push_back({0, Trim(text), ease});
        return;
    }
    for (const std::string& item : SplitKeys(text)) {
        const auto parts = Split(item, ':');
        if (parts.size() != 2 && parts.size() != 3) {
            throw std::runtime_error(fmt::format("\"{}\" is not a key", item));
        }
        const float time = Parsed<float>(parts[0]);
        // Equal times pass. At that time `IndexAt` picks the later key, so the value jumps.
        if (time < (keys.empty() ? 0 : Length())) {
            throw std::runtime_error(fmt::format("the key \"{}\" is out of order", item));
        }
        keys.push_back({time, parts[1], parts.size() == 3 ? ParseKeyEase(parts[2]) : ease});
    }
}

std::size_t Keys::IndexAt(float time) const {
    const auto later = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return later == keys.begin() ? 0 : later - keys.begin() - 1;
}

Vec4 Keys::ValueAt(float time) const {
    const std::size_t index = IndexAt(time);
    const Key& from = keys[index];
    // The ease belongs to the key being reached, so a Step holds this value until the next key's
    // time.
    if (index + 1 == keys.size() || !keys[index + 1].ease) return from.value;
    const Key& to = keys[index + 1];
    // Unclamped, so that Back and Elastic can go past the key's value. Before the first key
    // `Eased` gets nothing above 0, which gives the first value.
    return LerpUnclamped(from.value, to.value,
                         Eased(*to.ease, InverseLerp(from.time, to.time, time)));
}

void Keys::ReadNumbers(int count) {
    for (Key& key : keys) {
        if (key.text == kPresentValue) continue;
        switch (count) {
            case 1: key.value = Vec4(Parsed<float>(key.text)); break;
            case 2: key.value = Vec4(Parsed<Vec2>(key.text), 0, 0); break;
            case 3: key.value = Vec4(Parsed<Vec3>(key.text), 0); break;
            default: key.value = Parsed<Vec4>(key.text);
        }
    }
}

void Keys::ReadColors() {
    for (Key& key : keys) {
        if (key.text != kPresentValue) key.value = ToChannels(Parsed<Color>(key.text));
    }
}

}  // namespace quillmere::engine
