#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/tables/row_type.h"

namespace quillmere::tables {

/// Rows are shared with whoever plays or shows them, and some are changed in place.
template <class Row>
using Rows = std::vector<std::shared_ptr<Row>>;

/// The first row whose `cell` equals `value`, or null.
template <class Row, class Member, class Value>
std::shared_ptr<Row> FindRow(const Rows<Row>& rows, Member Row::* cell, const Value& value) {
    for (const auto& row : rows) {
        if ((*row).*cell == value) return row;
    }
    return nullptr;
}

struct ReadOptions {
    bool isDecrypt = false;
    bool caseSensitive = false;  ///< Of cell names. The row element's name always is.
    bool showDebugLogging = false;
};

/// Reads XML into typed rows. It never throws: a bad cell or malformed XML is logged and ends the
/// read with the rows so far, the last perhaps partly filled.
class XmlParser {
public:
    template <class Row>
    static Rows<Row> ReadFromText(std::string_view text, ReadOptions options = {}) {
        Rows<Row> rows;
        ReadText(text, Row::Type(), AppendTo(rows), options, "downloaded data");
        return rows;
    }

    /// From the built-in asset of that path, or else the file.
    template <class Row>
    static Rows<Row> Read(const std::string& fileName, ReadOptions options = {}) {
        Rows<Row> rows;
        ReadFile(fileName, Row::Type(), AppendTo(rows), options);
        return rows;
    }

    /// Replaces `rows` by those of a text asset in the loaded bundles. When there is no such asset
    /// it empties them and returns false: a title without the table has no rows, rather than the
    /// colours, profiles and background groups of the title read before it.
    template <class Row>
    static bool ReadFromAsset(std::string_view name, Rows<Row>& rows) {
        const auto text = FindText(name);
        rows = text ? ReadFromText<Row>(*text) : Rows<Row>();
        return text.has_value();
    }

    static std::optional<std::string> FindText(std::string_view assetName);

private:
    /// Makes the next row and returns it.
    using AddRow = std::function<void*()>;

    template <class Row>
    static AddRow AppendTo(Rows<Row>& rows) {
        return [&rows] { return rows.emplace_back(std::make_shared<Row>()).get(); };
    }

    static void ReadText(std::string_view text, const RowType& type, const AddRow& addRow,
                         ReadOptions options, std::string_view origin);
    static void ReadFile(const std::string& fileName, const RowType& type, const AddRow& addRow,
                         ReadOptions options);
};

}  // namespace quillmere::tables
