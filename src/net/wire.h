#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/http.h"
#include "net/answer.h"
#include "net/params.h"

/// What requests and answers look like between here and the game server.
namespace quillmere::net::wire {

/// Appends the keys that every request carries; those that the caller has set itself stay.
void AddEnvelope(Params& data, const std::string& url);

/// The POST that carries `data`, encrypted.
engine::HttpRequest SealRequest(std::string url, const Params& data);

/// None unless the body decrypts to a JSON object.
std::optional<Answer> OpenAnswer(std::string_view body);

/// Resolves backslash escapes: servers send their text as if it stood in a JSON string.
std::string Unescape(std::string_view text);

}  // namespace quillmere::net::wire
