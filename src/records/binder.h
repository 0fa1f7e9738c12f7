#pragma once

#include <concepts>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/base/json_fwd.h"
#include "records/record.h"

namespace quillmere::engine {
class DateTime;
}

/// Fills records from JSON. The rules, which hold for every record:
///  - a key binds to the field of exactly that key, else to one that differs only in letter case;
///    other keys are ignored;
///  - a null leaves the field's default;
///  - a number given for a text becomes its decimal text, and a decimal text given for a number is
///    parsed;
///  - a date-time is read from Unix seconds, unshifted; a negative number is the minimum date-time;
///  - anything else that does not fit raises BindError.
namespace quillmere::records {

/// A document is not JSON or does not fit its record. The message names the place.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value that is neither null, an array nor an object.
using Scalar = std::variant<bool, std::int64_t, double, std::string_view>;

namespace detail {

void Convert(const Scalar& value, bool& out);
void Convert(const Scalar& value, std::int32_t& out);
void Convert(const Scalar& value, std::int64_t& out);
void Convert(const Scalar& value, float& out);
void Convert(const Scalar& value, double& out);
void Convert(const Scalar& value, std::string& out);
void Convert(const Scalar& value, engine::DateTime& out);
inline void Convert(const Scalar& value, Scalar& out) {
    out = value;
}

std::int64_t IntegerOrZero(const Scalar& value);

/// A place that takes one JSON value, with its C++ type erased so that the reader is compiled once.
/// `assign` is set for a scalar, `fields` for a record and `append` for a list.
struct Slot {
    void* target = nullptr;
    void (*assign)(void* target, const Scalar& value) = nullptr;
    const FieldTable* fields = nullptr;
    Slot (*append)(void* list) = nullptr;
    void (*appendNull)(void* list) = nullptr;
};

template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsA<Template<Args...>, Template> = true;

/// Makes `target` ready for a value that is known not to be null.
template <class T>
Slot Open(T& target) {
    if constexpr (kIsA<T, std::shared_ptr>) {
        target = std::make_shared<typename T::element_type>();
        return Open(*target);
    } else if constexpr (kIsA<T, std::optional>) {
        return Open(target.emplace());
    } else if constexpr (kIsA<T, std::vector>) {
        target.clear();
        Slot slot{.target = &target};
        slot.append = [](void* list) { return Open(static_cast<T*>(list)->emplace_back()); };
        // Lists of plain values are paired by position, so there a null keeps its place.
        if constexpr (!kIsA<typename T::value_type, std::shared_ptr>) {
            slot.appendNull = [](void* list) { static_cast<T*>(list)->emplace_back(); };
        }
        return slot;
    } else if constexpr (requires { T::Fields(); }) {
        return {.target = &target, .fields = &T::Fields()};
    } else if constexpr (requires { target.Set(target.Get()); }) {
        return {.target = &target, .assign = [](void* property, const Scalar& value) {
                    std::remove_cvref_t<decltype(static_cast<T*>(property)->Get())> converted{};
                    Convert(value, converted);
                    static_cast<T*>(property)->Set(std::move(converted));
                }};
    } else {
        return {.target = &target, .assign = [](void* out, const Scalar& value) {
                    Convert(value, *static_cast<T*>(out));
                }};
    }
}

/// The document to fill, opened only if it is not null.
struct Root {
    void* target;
    Slot (*open)(void* target);
};

template <class T>
Root RootOf(T& value) {
    return {&value, [](void* target) { return Open(*static_cast<T*>(target)); }};
}

void BindJson(const engine::Json& json, Root root);
void BindText(std::string_view text, Root root);

template <class Record, class Member>
Record OwnerOf(Member Record::*);
template <class Record, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(void (Record::*)(Argument));

}  // namespace detail

/// One JSON key of a record. Made by Key, Flag and NumberText.
struct Field {
    std::string_view key;
    detail::Slot (*open)(void* record);
};

/// The keys of one record type.
class FieldTable {
public:
    FieldTable(std::initializer_list<Field> fields);

    /// The field that `key` binds to, or null.
    const Field* Find(std::string_view key) const;

private:
    std::vector<Field> mFields;
    std::unordered_map<std::string_view, std::size_t> mIndexByKey;
};

/// Binds `key` to a data member, or to a setter that converts what it is given. `Record` is named
/// only for an inherited member.
template <auto Member, class Record = decltype(detail::OwnerOf(Member))>
constexpr Field Key(std::string_view key) {
    return {key, [](void* record) -> detail::Slot {
                if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
                    return {.target = record, .assign = [](void* target, const Scalar& value) {
                                decltype(detail::ArgumentOf(Member)) argument{};
                                detail::Convert(value, argument);
                                (static_cast<Record*>(target)->*Member)(argument);
                            }};
                } else {
                    return detail::Open(static_cast<Record*>(record)->*Member);
                }
            }};
}

/// Binds a "Y"/"N" text to a bool member.
template <auto Member, class Record = decltype(detail::OwnerOf(Member))>
constexpr Field Flag(std::string_view key) {
    return {key, [](void* record) -> detail::Slot {
                return {.target = record, .assign = [](void* target, const Scalar& value) {
                            const auto* text = std::get_if<std::string_view>(&value);
                            static_cast<Record*>(target)->*Member = text && IsYes(*text);
                        }};
            }};
}

/// Binds a number that travels as text to an integer member. A text that is no such number is 0.
template <auto Member, class Record = decltype(detail::OwnerOf(Member))>
constexpr Field NumberText(std::string_view key) {
    return {key, [](void* record) -> detail::Slot {
                return {.target = record, .assign = [](void* target, const Scalar& value) {
                            auto& member = static_cast<Record*>(target)->*Member;
                            using Number = std::remove_reference_t<decltype(member)>;
                            const std::int64_t number = detail::IntegerOrZero(value);
                            member =
                                std::in_range<Number>(number) ? static_cast<Number>(number) : 0;
                        }};
            }};
}

/// Reads a parsed value as `T`: a record, a `Ptr` or `List` of one, a plain value or a vector of
/// those. A null gives `T{}`. Throws BindError.
template <class T>
T FromJson(const engine::Json& json) {
    T value{};
    detail::BindJson(json, detail::RootOf(value));
    return value;
}

/// Like FromJson, straight from the text: no tree is built, which large catalogues need.
template <class T>
T FromText(std::string_view text) {
    T value{};
    detail::BindText(text, detail::RootOf(value));
    return value;
}

}  // namespace quillmere::records
