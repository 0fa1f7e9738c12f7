#include "platform/quib/social/data_store.h"

#include "engine/base/numbers.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib::DataStore {
namespace {

constexpr Service Call{"DataStore"};
constexpr std::string_view kAnswered[] = {"set", "get", "getMyData", "getUsersData"};

/// Maps travel as JSON text. Numbers and booleans become texts; anything nested is skipped.
Data ParseData(const JsonValue& text) {
    Data data;
    for (const auto& [key, value] : JsonValue::Parse(FromJson<std::string>(text)).Members()) {
        if (const Text string = value.AsString()) {
            data[key] = *string;
        } else if (const auto flag = value.AsBoolean()) {
            data[key] = ToText(*flag);
        } else if (value.AsNumber()) {
            data[key] = value.Print();
        }
    }
    return data;
}

Data ReadMyData(const JsonValue& answer) {
    return ParseData(answer["myData"]);
}

UsersData ReadUsersData(const JsonValue& answer) {
    UsersData users;
    for (const auto& [key, value] : ParseData(answer["usersData"])) {
        if (const auto playerId = engine::TryParseLong(key)) users[*playerId] = value;
    }
    return users;
}

}  // namespace

void set(const Text& key, const Text& value, const onSet& listener) {
    Call("set", Reply(listener)).With("key", key).With("value", value).Send();
}

void set(const Data& data, const onSet& listener) {
    Call("set", Reply(listener)).With("data", ObjectOf(data).Print()).Send();
}

void get(const Text& key, const onGet& listener) {
    Call("get", Reply(listener, "data")).With("key", key).Send();
}

void getMyData(const onMyData& listener) {
    Call("getMyData", Reply(listener, ReadMyData)).Send();
}

void getUsersData(const Text& key, const onUsersData& listener) {
    Call("getUsersData", Reply(listener, "key", ReadUsersData)).With("key", key).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace quillmere::quib::DataStore
