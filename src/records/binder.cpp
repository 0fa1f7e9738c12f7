/*
 * Turns JSON, parsed or still text, into filled records through one event-driven reader. Text is
 * streamed by the JSON library, while a parsed tree is replayed by `Walk` as the same events, so
 * both ways follow the same rules. The reader keeps a stack of open containers; each value asks
 * the top one for a slot, which either converts a scalar or becomes the next container. A value
 * that does not fit throws, and `Read` adds the place from the stack.
 */
#include "records/binder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "records/service_time.h"

namespace quillmere::records {

FieldTable::FieldTable(std::initializer_list<Field> fields) : mFields(fields) {
    // If a key is listed twice, `emplace` keeps the first index. The index holds views, so the key
    // texts must outlive the table, as literals do.
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        mIndexByKey.emplace(mFields[i].key, i);
    }
}

const Field* FieldTable::Find(std::string_view key) const {
    // The exact match goes first, so two keys that differ only in case can each have a field.
    // Otherwise the first loose match in table order wins.
    if (const auto exact = mIndexByKey.find(key); exact != mIndexByKey.end()) {
        return &mFields[exact->second];
    }
    const auto loose = std::ranges::find_if(
        mFields, [key](const Field& field) { return engine::EqualsIgnoreCase(field.key, key); });
    return loose != mFields.end() ? &*loose : nullptr;
}

namespace detail {
namespace {

/// A value that does not fit. The reader adds the place and turns it into a BindError.
struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<std::int64_t> AsInteger(const Scalar& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return *whole;
    }
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        return engine::TryParseLong(*text);
    }
    const auto* real = std::get_if<double>(&value);
    // 3.0 gives 3, while 3.5 gives nothing. The bound comes before the cast, because casting a
    // real outside the 64-bit range is undefined; it also stops infinity, which passes the `trunc`
    // test.
    if (real && std::trunc(*real) == *real && std::abs(*real) < 0x1p63) {
        return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

std::optional<double> AsReal(const Scalar& value) {
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*whole);
    }
    const auto* text = std::get_if<std::string_view>(&value);
    return text ? engine::TryParseDouble(*text) : std::nullopt;
}

/// Takes a document as a stream of events and fills the slots they lead to. The event names are
/// those of the JSON library's SAX interface.
class Reader {
public:
    explicit Reader(Root root) : mRoot(root) {}

    bool null() {
        // For a field no slot is opened, since opening would already replace its default. In a
        // list the null is counted even when it adds no element, so that `Place` still gives the
        // position in the document.
        if (mSkipDepth == 0 && !mOpen.empty() && mOpen.back().slot.append) {
            Container& list = mOpen.back();
            ++list.count;
            if (list.slot.appendNull) {
                list.slot.appendNull(list.slot.target);
            }
        }
        return true;
    }
    bool boolean(bool value) { return Assign(value); }
    bool number_integer(std::int64_t value) { return Assign(value); }
    bool number_unsigned(std::uint64_t value) {
        // A value above the signed range goes on as a real: a `double` field takes it, an integer
        // field refuses it.
        return std::in_range<std::int64_t>(value) ? Assign(static_cast<std::int64_t>(value))
                                                  : Assign(static_cast<double>(value));
    }
    bool number_float(double value, const std::string& /*text*/) { return Assign(value); }
    bool string(const std::string& value) { return Assign(std::string_view(value)); }
    bool binary(const engine::Json::binary_t& /*value*/) { throw Mismatch("binary data"); }

    bool start_object(std::size_t /*size*/) { return Enter(/*isList=*/false); }
    bool start_array(std::size_t /*size*/) { return Enter(/*isList=*/true); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    bool key(const std::string& name) {
        if (mSkipDepth == 0) {
            // An unknown key sets null here, which makes `NextSlot` ignore the value that follows.
            mOpen.back().field = mOpen.back().slot.fields->Find(name);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        // Throwing, instead of returning false, lets `Read` report broken JSON with its place like
        // any other mismatch.
        throw Mismatch(error.what());
    }

    /// Plays a parsed value back as events, without descending into what nothing binds.
    void Walk(const engine::Json& json) {
        if (json.is_structured()) {
            Enter(json.is_array());
            // If `Enter` has skipped this container, the depth is no longer 0, so the loop does
            // not run and `Leave` brings the depth back.
            for (auto it = json.begin(); mSkipDepth == 0 && it != json.end(); ++it) {
                if (json.is_object()) {
                    key(it.key());
                }
                Walk(*it);
            }
            Leave();
        } else if (json.is_string()) {
            // The unsigned test must precede the integer test, which also holds for unsigned
            // numbers; otherwise large values would miss the range check.
            string(json.get_ref<const std::string&>());
        } else if (json.is_number_unsigned()) {
            number_unsigned(json.get<std::uint64_t>());
        } else if (json.is_number_integer()) {
            Assign(json.get<std::int64_t>());
        } else if (json.is_number_float()) {
            Assign(json.get<double>());
        } else if (json.is_boolean()) {
            Assign(json.get<bool>());
        } else {
            null();
        }
    }

    /// The value being read, such as `$.resource[3].seq_title`.
    std::string Place() const {
        std::string place = "$";
        for (const Container& container : mOpen) {
            if (container.field) {
                place += fmt::format(".{}", container.field->key);
            } else if (container.count > 0) {
                // The count is raised before an element is read, so a failure in the third element
                // prints `[2]`.
                place += fmt::format("[{}]", container.count - 1);
            }
        }
        return place;
    }

private:
    struct Container {
        Slot slot;
        const Field* field = nullptr;  ///< of a record: what the last key binds to
        std::size_t count = 0;         ///< of a list: the elements met so far
    };

    /// Where the value that now begins belongs; nothing when it is ignored.
    std::optional<Slot> NextSlot() {
        // Call this exactly once per value: opening a slot already changes the target, by creating
        // the pointed-to object, clearing a list or appending an element. A list key that occurs
        // twice therefore keeps only the elements of its last array.
        if (mSkipDepth > 0) {
            return std::nullopt;
        }
        if (mOpen.empty()) {
            return mRoot.open(mRoot.target);
        }
        Container& top = mOpen.back();
        if (top.slot.append) {
            ++top.count;
            return top.slot.append(top.slot.target);
        }
        if (top.field) {
            return top.field->open(top.slot.target);
        }
        return std::nullopt;
    }

    [[noreturn]] static void Refuse(const Slot& slot) {
        if (slot.assign) {
            throw Mismatch("expected a plain value");
        }
        throw Mismatch(slot.append ? "expected an array" : "expected an object");
    }

    bool Assign(const Scalar& value) {
        if (const auto slot = NextSlot()) {
            if (!slot->assign) {
                Refuse(*slot);
            }
            slot->assign(slot->target, value);
        }
        return true;
    }

    bool Enter(bool isList) {
        const auto slot = NextSlot();
        if (!slot) {
            ++mSkipDepth;
        } else if (isList ? slot->append != nullptr : slot->fields != nullptr) {
            // The slot's raw pointer stays valid while the container is open, because a list gets
            // its next element only after the current one has been left.
            mOpen.push_back({*slot});
        } else {
            Refuse(*slot);
        }
        return true;
    }

    bool Leave() {
        // For an unbound `{"a": [1]}` the depth goes 1, 2, 1, 0 and the stack is not touched.
        if (mSkipDepth > 0) {
            --mSkipDepth;
        } else {
            mOpen.pop_back();
        }
        return true;
    }

    Root mRoot;
    std::vector<Container> mOpen;
    // The number of open containers inside an ignored value; at 0 the top of the stack is the
    // container being read.
    std::size_t mSkipDepth = 0;
};

template <class Feed>
void Read(Root root, Feed feed) {
    // Declared outside the `try` so that the handler can still ask for the place. What was filled
    // before a failure stays in the target; `FromJson` and `FromText` drop it with their local
    // value.
    Reader reader(root);
    try {
        feed(reader);
    } catch (const Mismatch& mismatch) {
        throw BindError(fmt::format("{}: {}", reader.Place(), mismatch.what()));
    }
}

}  // namespace

void Convert(const Scalar& value, bool& out) {
    // Only a JSON boolean fits; 1 and "true" are refused.
    const auto* truth = std::get_if<bool>(&value);
    if (!truth) {
        throw Mismatch("expected true or false");
    }
    out = *truth;
}

void Convert(const Scalar& value, std::int32_t& out) {
    const auto number = AsInteger(value);
    // 3000000000 is refused here instead of being wrapped.
    if (!number || !std::in_range<std::int32_t>(*number)) {
        throw Mismatch("expected a 32-bit whole number");
    }
    out = static_cast<std::int32_t>(*number);
}

void Convert(const Scalar& value, std::int64_t& out) {
    const auto number = AsInteger(value);
    if (!number) {
        throw Mismatch("expected a 64-bit whole number");
    }
    out = *number;
}

void Convert(const Scalar& value, double& out) {
    const auto number = AsReal(value);
    if (!number || !std::isfinite(*number)) {
        throw Mismatch("expected a number");
    }
    out = *number;
}

void Convert(const Scalar& value, float& out) {
    double number = 0;
    Convert(value, number);
    // Tested as a `double`, before narrowing: 1e39 is refused.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        throw Mismatch("expected a single-precision number");
    }
    out = static_cast<float>(number);
}

void Convert(const Scalar& value, std::string& out) {
    // 5 becomes "5" and 2.5 becomes "2.5"; a boolean is refused.
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        out = *text;
    } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        out = std::to_string(*whole);
    } else if (const auto* real = std::get_if<double>(&value)) {
        out = fmt::format("{}", *real);
    } else {
        throw Mismatch("expected a text");
    }
}

void Convert(const Scalar& value, engine::DateTime& out) {
    double seconds = 0;
    // Going through `double` accepts fractions of a second and decimal texts as well.
    Convert(value, seconds);
    out = FromUnixSeconds(seconds);
}

std::int64_t IntegerOrZero(const Scalar& value) {
    // Serves `NumberText`: "12" gives 12, while "abc", 1.5 or a boolean gives 0 instead of an
    // error.
    return AsInteger(value).value_or(0);
}

void BindJson(const engine::Json& json, Root root) {
    Read(root, [&](Reader& reader) { reader.Walk(json); });
}

void BindText(std::string_view text, Root root) {
    Read(root, [&](Reader& reader) { engine::Json::sax_parse(text, &reader); });
}

}  // namespace detail
}  // namespace quillmere::records
