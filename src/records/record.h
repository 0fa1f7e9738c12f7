#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The typed form of server answers and data files. A record is a plain struct whose static
/// `Fields()` names its JSON keys; "records/binder.h" fills it.
namespace quillmere::records {

class FieldTable;

/// Records are shared by their holders and changed in place.
template <class Record>
using Ptr = std::shared_ptr<Record>;

/// A list of records. One that was read from JSON holds no null entries.
template <class Record>
using List = std::vector<Ptr<Record>>;

/// The first record that `matches`, or null.
template <class Record, class Predicate>
Ptr<Record> FindIf(const List<Record>& list, Predicate matches) {
    for (const auto& record : list) {
        if (matches(*record)) return record;
    }
    return nullptr;
}

/// The first record whose `member` equals `value`, or null.
template <class Record, class Member, class Value>
Ptr<Record> FindBy(const List<Record>& list, Member Record::* member, const Value& value) {
    return FindIf(list, [&](const Record& record) { return record.*member == value; });
}

/// The record under `key` in a standard or ordered map, or null.
template <class Map, class Key>
typename Map::mapped_type FindIn(const Map& map, const Key& key) {
    const auto entry = map.find(key);
    return entry != map.end() ? entry->second : nullptr;
}

/// A new list of the records that `matches`, in their order.
template <class Record, class Predicate>
List<Record> Filter(const List<Record>& list, Predicate matches) {
    List<Record> kept;
    for (const auto& record : list) {
        if (matches(*record)) kept.push_back(record);
    }
    return kept;
}

/// Yes/no flags travel as text, and only a capital "Y" is yes.
constexpr bool IsYes(std::string_view flag) {
    return flag == "Y";
}

/// The wire form of a flag.
constexpr std::string_view YesNo(bool flag) {
    return flag ? "Y" : "N";
}

}  // namespace quillmere::records
