/*
 * Checks which addresses named by a server's answer may be followed, given the address the answer
 * came from. MayFollow gives the verdict, and Follow returns the address or throws RefusedAddress.
 */
#include "net/addresses.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::net {
namespace {

/// The member "address" of an answer that holds `address`.
Answer Named(std::string_view address) {
    // The address goes into the JSON unescaped, so it must hold no quote or backslash.
    const auto answer = Answer::Parse(R"({"datas":{"address":")" + std::string(address) + R"("}})");
    return (*answer)["datas"]["address"];
}

TEST(Addresses, WhatCameOverHttpsLeadsToPlainHttpOnlyOnThisMachine) {
    const std::string_view secure = "https://game.example/auth/check_version";
    // Scheme and host are compared without regard to case, and the port does not matter.
    for (const std::string_view named :
         {"https://cdn.example/", "HTTPS://cdn.example/", "http://127.0.0.1:5/",
          "http://localhost/", "http://LOCALHOST/", "http://[::1]:8080/"}) {
        EXPECT_TRUE(MayFollow(secure, named)) << named;
    }
    // What stands before an @ is user information: in the first address the host is cdn.example,
    // not localhost. A host that merely begins with a local name is not local either.
    for (const std::string_view named :
         {"http://localhost:1@cdn.example/", "http://127.0.0.1:80@cdn.example/",
          "http://[::1]:1@cdn.example/", "http://127.0.0.1%2f@cdn.example/",
          "http://127.0.0.1.example/", "http://localhost.cdn.example/", "http://cdn.example/",
          "//cdn.example/", "ftp://127.0.0.1/", "cdn.example", "",
          // Looked up in DNS, which may answer with any machine.
          "http://localhost./", "http://LOCALHOST./", "http://127.0.0.1./",
          "http://localhost%2e/"}) {
        EXPECT_FALSE(MayFollow(secure, named)) << named;
        EXPECT_THROW(Follow(secure, Named(named)), RefusedAddress) << named;
    }
    EXPECT_EQ(Follow(secure, Named("https://cdn.example/")), "https://cdn.example/");
    // The error names where the address stood, never the address itself.
    try {
        Follow(secure, Named("http://cdn.example/private"));
        // Without this, a Follow that returned normally would let the test pass.
        ADD_FAILURE() << "followed";
    } catch (const RefusedAddress& refused) {
        EXPECT_NE(std::string_view(refused.what()).find("answer.datas.address"), std::string::npos);
        EXPECT_EQ(std::string_view(refused.what()).find("private"), std::string::npos);
    }
    EXPECT_TRUE(MayFollow("http://game.example/", "http://cdn.example/")) << "no https to leave";
    EXPECT_FALSE(MayFollow("HTTPS://game.example/", "http://cdn.example/"));
}

}  // namespace
}  // namespace quillmere::net
