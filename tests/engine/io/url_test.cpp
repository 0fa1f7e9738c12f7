/*
 * Pins down how ParseUrl reads an address and how IsLoopbackUrl and IsHttpsUrl judge one. The
 * first test compares scheme, host and port after parsing, the second feeds text that must parse
 * to nothing and for which both questions must answer no, and the third separates this machine
 * from others. Each expectation prints its address, since one loop covers many.
 */
#include "engine/io/url.h"

#include <gtest/gtest.h>

namespace quillmere::engine {
namespace {

TEST(Url, TheHostIsWhereTheTransferWouldConnect) {
    struct Case {
        std::string_view text;
        std::string_view scheme;
        std::string_view host;
        // Comes from the address if written there, otherwise from the scheme: 443 for https, 80
        // for http.
        int port;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/a", "http", "127.0.0.1", 8080},
        {"https://cdn.example/", "https", "cdn.example", 443},
        // A trailing dot stays: such a name is looked up, not taken for this machine.
        {"HTTP://LocalHost./x", "http", "localhost.", 80},
        {"http://localhost%2e/", "http", "localhost.", 80},
        {"http://[::1]:5/", "http", "::1", 5},
        {"http://[0:0:0:0:0:0:0:1]/", "http", "::1", 80},
        {"http://local%68ost/", "http", "localhost", 80},
        {"http://127.1/", "http", "127.0.0.1", 80},
        // What comes before an @ is the user, not the host.
        {"http://localhost:1@cdn.example/", "http", "cdn.example", 80},
        {"http://127.0.0.1:80@cdn.example/", "http", "cdn.example", 80},
        {"http://[::1]:1@cdn.example/", "http", "cdn.example", 80},
        {"http://127.0.0.1%2f@cdn.example/", "http", "cdn.example", 80},
        {"http://localhost#@cdn.example/", "http", "localhost", 80},
    };
    for (const Case& c : cases) {
        const auto url = ParseUrl(c.text);
        // ASSERT leaves the test here, because the lines below dereference the result.
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
    }
}

TEST(Url, WhatIsNoWholeAddressIsNothing) {
    using namespace std::string_view_literals;
    for (const std::string_view text :
         {""sv, "//example.com"sv, "example.com"sv, " http://localhost/"sv,
          "http://localhost:99999/"sv, "http://localhost\0.cdn.example/"sv, "http://"sv}) {
        EXPECT_FALSE(ParseUrl(text)) << text;
        EXPECT_FALSE(IsLoopbackUrl(text)) << text;
        EXPECT_FALSE(IsHttpsUrl(text)) << text;
    }
}

TEST(Url, OnlyThisMachineIsLoopback) {
    for (const std::string_view text :
         {"http://localhost", "http://127.0.0.1:1/", "http://[::1]/", "https://LOCALHOST/",
          "http://local%68ost/", "http://127.1/"}) {
        EXPECT_TRUE(IsLoopbackUrl(text)) << text;
    }
    // A name with a trailing dot is looked up in DNS, whose answer may be any machine.
    for (const std::string_view text :
         {"http://localhost./", "http://LOCALHOST./", "http://127.0.0.1./", "http://localhost%2e/",
          "http://localhost:1@cdn.example/", "http://127.0.0.1:80@cdn.example/",
          "http://[::1]:1@cdn.example/", "http://127.0.0.1.example/", "http://localhost.example/",
          "http://[::ffff:1.2.3.4]/"}) {
        // Several of these merely begin with a loopback name, as the user before an @ or as the
        // first labels of a longer host, so comparing prefixes would let them through.
        EXPECT_FALSE(IsLoopbackUrl(text)) << text;
    }
}

}  // namespace
}  // namespace quillmere::engine
