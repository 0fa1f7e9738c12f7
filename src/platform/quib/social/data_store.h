#pragma once

#include "engine/base/ordered_map.h"
#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

/// A key-value store for each player on the publisher's servers.
namespace quillmere::quib::DataStore {

using Data = engine::OrderedMap<std::string, std::string>;
/// One key's value by player id. An entry whose id is no number is left out.
using UsersData = engine::OrderedMap<std::int64_t, std::string>;

using onSet = Callback<>;
using onGet = Callback<std::string>;
using onMyData = Callback<Data>;
using onUsersData = Callback<Text, UsersData>;

void set(const Text& key, const Text& value, const onSet& listener);
void set(const Data& data, const onSet& listener);
void get(const Text& key, const onGet& listener);
void getMyData(const onMyData& listener);
void getUsersData(const Text& key, const onUsersData& listener);

void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::DataStore
