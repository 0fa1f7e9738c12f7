#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "records/binder.h"

namespace quillmere::net {

/// A server answer or a member of one; cheap to copy. Reading a member that is absent or does not
/// fit throws `records::BindError`, which names the member and never quotes the answer.
///
///     answer["datas"]["s3_url"].Text();   datas["json_file"].List<FileDownData>();
class Answer {
public:
    Answer() = default;
    /// None unless the text is a JSON object.
    static std::optional<Answer> Parse(std::string_view text);

    /// An absent member can be followed further, and fails only when it is read.
    Answer operator[](std::string_view key) const;
    /// Whether it is there, and not null.
    explicit operator bool() const;
    /// Whether it is there, if only as null.
    bool Exists() const { return mJson != nullptr; }
    bool IsNumber() const;
    bool IsText() const;

    /// As `records::FromJson` reads it; a null gives `T{}`.
    template <class T>
    T As() const {
        try {
            return records::FromJson<T>(Json());
        } catch (const records::BindError& error) {
            ThrowWithPlace(error);
        }
    }
    int Int() const { return As<int>(); }
    std::int64_t Long() const { return As<std::int64_t>(); }
    bool Bool() const { return As<bool>(); }
    std::string Text() const { return As<std::string>(); }
    /// Empty when absent.
    std::string TextOrEmpty() const { return *this ? Text() : std::string(); }
    /// A text that is a date.
    engine::DateTime Date() const;
    /// Never null.
    template <class R>
    records::Ptr<R> Record() const {
        if (!*this) ThrowAbsent();
        return As<records::Ptr<R>>();
    }
    template <class R>
    records::List<R> List() const {
        return As<records::List<R>>();
    }
    /// The elements of an array; none for a null.
    std::vector<Answer> Items() const;

    const engine::Json& Json() const;
    /// Where it is in the answer, as reading errors name it: "answer.datas.s3_url".
    const std::string& Place() const { return mPlace; }

private:
    Answer(std::shared_ptr<const engine::Json> json, std::string place)
        : mJson(std::move(json)), mPlace(std::move(place)) {}
    [[noreturn]] void ThrowAbsent() const;
    /// The record's error, the place within the record following the member's own.
    [[noreturn]] void ThrowWithPlace(const records::BindError& error) const;

    std::shared_ptr<const engine::Json> mJson;
    std::string mPlace = "answer";
};

}  // namespace quillmere::net
