#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::tables {

/// What a cell that the file leaves out holds in most rows, and what authors write for "not set".
inline constexpr char kNotSet[] = "-2";
inline constexpr int kNotSetNumber = -2;

/// Base of the older row family. Its cells start as "not set", and its texts keep a written `\n`
/// for the player to resolve; in every other row the reader makes that a line break.
struct TableBase {};

/// One cell of a row type. Writing throws when the text does not convert.
struct Cell {
    std::string_view name;
    void (*write)(void* row, std::string_view text);
};

/// How a row type appears in XML. Each has `static const RowType& Type()`.
struct RowType {
    std::string_view element;
    std::span<const Cell> cells;
};

/// Writes an int, a bool or a text member, or calls a setter that takes the text.
template <class Row, auto member>
void WriteCell(void* erased, std::string_view text) {
    Row& row = *static_cast<Row*>(erased);
    if constexpr (std::is_member_function_pointer_v<decltype(member)>) {
        (row.*member)(text);
    } else if constexpr (std::same_as<decltype(row.*member), int&>) {
        row.*member = engine::ParseInt(text);
    } else if constexpr (std::same_as<decltype(row.*member), bool&>) {
        row.*member = engine::ParseBool(text);
    } else if constexpr (std::derived_from<Row, TableBase>) {
        row.*member = text;
    } else {
        row.*member = engine::Replace(text, "\\n", "\n");
    }
}

}  // namespace quillmere::tables

/// A cell named after its member.
#define QM_CELL(member)                                            \
    ::quillmere::tables::Cell {                                    \
        #member, ::quillmere::tables::WriteCell<Row, &Row::member> \
    }

/// Defines `Name::Type()`: `QM_ROW(SoundTable, QM_CELL(Key), QM_CELL(SoundName))`.
#define QM_ROW(Name, ...)                                                    \
    const ::quillmere::tables::RowType& Name::Type() {                       \
        using Row = Name;                                                    \
        static constexpr ::quillmere::tables::Cell kCells[] = {__VA_ARGS__}; \
        static constexpr ::quillmere::tables::RowType kType{#Name, kCells};  \
        return kType;                                                        \
    }                                                                        \
    static_assert(true)
