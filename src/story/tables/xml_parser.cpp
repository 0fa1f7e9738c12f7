/*
 * Turns XML text into typed rows without knowing the row types: a RowType names the row element
 * and its cells, and a callback makes each row. ReadFile fetches a text and hands it to ReadText,
 * which runs one RowReader over it. The reader parses the whole text into a tree, then walks it in
 * document order, keeping a current row and a current cell that attribute values and texts go to.
 */
#include "story/tables/xml_parser.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "core/cipher/xml_encrypt.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::tables {
namespace {

// Without a colon, find gives npos and npos + 1 wraps to 0, so the whole name stays; "a:row" gives
// "row".
std::string_view LocalName(std::string_view name) {
    return name.substr(name.find(':') + 1);
}

/// The element in whose start tag the parser gave up. It is in the tree, half read.
pugi::xml_node BrokenElement(const pugi::xml_document& document, pugi::xml_parse_status status) {
    // For other faults, such as a mismatched end tag, the walk leaves nothing out: the null node
    // returned here equals no node it visits.
    if (status != pugi::status_bad_start_element && status != pugi::status_bad_attribute) return {};
    pugi::xml_node last = document;
    while (last.last_child()) last = last.last_child();
    return last;
}

/// Goes through a document's tags and texts in order, and fills rows.
class RowReader {
public:
    RowReader(const RowType& type, const std::function<void*()>& addRow, ReadOptions options)
        : mType(type), mAddRow(addRow), mOptions(options) {}

    int RowCount() const { return mRowCount; }

    void Read(std::string_view text) {
        pugi::xml_document document;
        const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                 pugi::encoding_utf8);
        // After a fault the tree holds what came before it, and those rows count.
        Walk(document.first_child(), BrokenElement(document, result.status));
        // Text without any element, empty text included, counts as a table with no rows and not as
        // a fault.
        if (!result && result.status != pugi::status_no_document_element) {
            throw std::runtime_error(
                engine::Format("{0} at byte {1}", result.description(), result.offset));
        }
    }

    template <class... Args>
    void Trace(std::string_view format, const Args&... args) const {
        if (mOptions.showDebugLogging) engine::LogInfo(engine::Format(format, args...));
    }

private:
    /// A loop, not a recursion: the file decides how deep it nests.
    void Walk(pugi::xml_node node, pugi::xml_node stop) {
        while (node && node != stop) {
            Enter(node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            Leave(node);
            // Climbing leaves each finished parent on the way up. From the root it reaches the
            // document and then a null node; Leave ignores both, and the null node ends the outer
            // loop.
            while (node && !node.next_sibling()) {
                node = node.parent();
                Leave(node);
            }
            node = node.next_sibling();
        }
    }

    void Enter(pugi::xml_node node) {
        // The default parse flags drop comments, declarations and whitespace-only text, so the
        // indentation after a cell's end tag does not reach the cell that is still selected.
        if (node.type() != pugi::node_element) {
            Trace("XmlParser: Parsing [{0}]", node.value());
            Write(node.value());
            return;
        }
        const std::string_view name = LocalName(node.name());
        Trace("XmlParser: Parsing <{0}>", name);
        if (name == mType.element) {
            StartRow(node);
        } else if (mRow) {
            SelectCell(name);
        }
    }

    void Leave(pugi::xml_node node) {
        if (node.type() != pugi::node_element) return;
        const std::string_view name = LocalName(node.name());
        Trace("XmlParser: Parsing </{0}>", name);
        if (name != mType.element) return;
        mRow = nullptr;
        mCell = nullptr;
    }

    // The row pointer is only borrowed. AppendTo holds the row in a shared_ptr, so it stays in
    // place while the list of rows grows.
    void StartRow(pugi::xml_node element) {
        mRow = mAddRow();
        ++mRowCount;
        for (const pugi::xml_attribute attribute : element.attributes()) {
            Trace("XmlParser: Parsing @ <{0}>", attribute.name());
            SelectCell(attribute.name());
            Write(attribute.value());
        }
    }

    void SelectCell(std::string_view name) {
        auto cell = std::ranges::find(mType.cells, name, &Cell::name);
        // An exact match wins even when case is ignored, so cells named "id" and "ID" can both be
        // reached.
        if (cell == mType.cells.end() && !mOptions.caseSensitive) {
            cell = std::ranges::find_if(mType.cells, [name](const Cell& each) {
                return engine::EqualsIgnoreCase(each.name, name);
            });
        }
        // An unknown name clears the selection; otherwise its text would land in the cell before
        // it.
        mCell = cell == mType.cells.end() ? nullptr : &*cell;
        if (mCell) return;
        engine::LogWarning(engine::Format(
            "XmlParser: Type [{0}] does not contain a Property or a Field with name [{1}], "
            "perhaps a spelling error{2}",
            mType.element, name, mOptions.caseSensitive ? " (or case sensitivity error)" : ""));
    }

    void Write(std::string_view value) const {
        if (mCell) mCell->write(mRow, value);
    }

    const RowType& mType;
    const std::function<void*()>& mAddRow;
    ReadOptions mOptions;
    void* mRow = nullptr;
    /// It stays selected past its end tag, until the next cell or the end of the row.
    const Cell* mCell = nullptr;
    int mRowCount = 0;
};

}  // namespace

std::optional<std::string> XmlParser::FindText(std::string_view assetName) {
    const auto asset = session::AssetManager::Instance().getObject<engine::TextAsset>(assetName);
    return asset ? std::optional(asset->text) : std::nullopt;
}

void XmlParser::ReadText(std::string_view text, const RowType& type, const AddRow& addRow,
                         ReadOptions options, std::string_view origin) {
    RowReader reader(type, addRow, options);
    reader.Trace("XmlParser: Starting XML file reading for type [{0}] from {1}", type.element,
                 origin);
    try {
        // A temporary made here lives until the full expression ends, so the view holds for the
        // whole of Read. Decrypting inside the try gets its exceptions logged as well.
        reader.Read(options.isDecrypt ? std::string_view(core::XmlEncrypt::decryptData(text))
                                      : text);
    } catch (const std::exception& failure) {
        engine::LogError(engine::Format("XmlParserXml: Error encountered: {0} ({1} row {2})",
                                        failure.what(), type.element, reader.RowCount()));
    }
    reader.Trace("XmlParser: Finished reading XML file. Objects returned: {0}", reader.RowCount());
}

void XmlParser::ReadFile(const std::string& fileName, const RowType& type, const AddRow& addRow,
                         ReadOptions options) {
    const auto asset = engine::Assets::Current().BuiltIn().Load<engine::TextAsset>(fileName);
    const auto text = asset ? std::optional(asset->text) : engine::TryReadFile(fileName);
    if (!text) {
        engine::LogError("파일 경로 : " + fileName + " 이 존재하지 않거나 사용중 입니다.");
        return;
    }
    ReadText(*text, type, addRow, options, "file [" + fileName + "]");
}

}  // namespace quillmere::tables
