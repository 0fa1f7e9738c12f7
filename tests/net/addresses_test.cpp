#include "net/addresses.h"

#include <gtest/gtest.h>

namespace quillmere::net {
namespace {

TEST(Addresses, WhatCameOverHttpsLeadsToPlainHttpOnlyOnThisMachine) {
    const std::string_view secure = "https://game.example/auth/check_version";
    for (const std::string_view named :
         {"https://cdn.example/", "HTTPS://cdn.example/", "http://127.0.0.1:5/",
          "http://localhost/", "http://LOCALHOST/", "http://[::1]:8080/"}) {
        EXPECT_TRUE(MayFollow(secure, named)) << named;
    }
    for (const std::string_view named :
         {"http://localhost:1@cdn.example/", "http://127.0.0.1:80@cdn.example/",
          "http://[::1]:1@cdn.example/", "http://127.0.0.1%2f@cdn.example/",
          "http://127.0.0.1.example/", "http://localhost.cdn.example/", "http://cdn.example/",
          "//cdn.example/", "ftp://127.0.0.1/", "cdn.example", "",
          // Looked up in DNS, which may answer with any machine.
          "http://localhost./", "http://LOCALHOST./", "http://127.0.0.1./",
          "http://localhost%2e/"}) {
        EXPECT_FALSE(MayFollow(secure, named)) << named;
        EXPECT_THROW(Follow(secure, named), RefusedAddress) << named;
    }
    EXPECT_TRUE(MayFollow("http://game.example/", "http://cdn.example/")) << "no https to leave";
    EXPECT_FALSE(MayFollow("HTTPS://game.example/", "http://cdn.example/"));
}

}  // namespace
}  // namespace quillmere::net
