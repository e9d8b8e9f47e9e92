#include "net/URL.h"
#include "net/URLConnection.h"

#include <gtest/gtest.h>

using net::URL;

namespace {

TEST(URLParsing, SplitsSchemeHostPortAndPathWithQuery)
{
    URL url("http://scores.example.org:8080/blitz/list.php?shop=3&n=10#top");
    ASSERT_TRUE(url.isValid());
    EXPECT_STREQ(url.getScheme().c_str(), "http");
    EXPECT_STREQ(url.getHost().c_str(), "scores.example.org");
    EXPECT_EQ(url.getPort(), 8080);
    EXPECT_STREQ(url.getPath().c_str(), "/blitz/list.php?shop=3&n=10#top");
}

TEST(URLParsing, MissingPortsAreTheSchemesUsualOnes)
{
    EXPECT_EQ(URL("http://a/x").getPort(), 80);
    EXPECT_EQ(URL("HTTPS://a").getPort(), 443);
    EXPECT_EQ(URL("ftp://a/").getPort(), 21);
    EXPECT_EQ(URL("gopher://a/").getPort(), 0);
    EXPECT_EQ(URL("http://a:/x").getPort(), 80);
}

TEST(URLParsing, HostForms)
{
    URL noPath("http://host");
    ASSERT_TRUE(noPath.isValid());
    EXPECT_STREQ(noPath.getPath().c_str(), "");
    URL queryOnly("http://host?x=1");
    EXPECT_STREQ(queryOnly.getHost().c_str(), "host");
    EXPECT_STREQ(queryOnly.getPath().c_str(), "?x=1");
    URL user("http://ann:secret@host:81/p");
    EXPECT_STREQ(user.getHost().c_str(), "host");
    EXPECT_EQ(user.getPort(), 81);
    URL v6("http://[::1]:8080/p");
    EXPECT_STREQ(v6.getHost().c_str(), "[::1]");
    EXPECT_EQ(v6.getPort(), 8080);
    EXPECT_EQ(URL("http://[::1]/p").getPort(), 80);
}

TEST(URLParsing, TextsThatAreNoURLs)
{
    for (const char* text : {"", "hello", "scores.example.org/list", "http:/one-slash", "://host",
                             "1http://host", "ht tp://host", "http://", "http:///path", "http://ho st/",
                             "http://host:port/", "http://host:0/", "http://host:65536/",
                             "http://host:123456/"}) {
        URL url(text);
        EXPECT_FALSE(url.isValid()) << text;
        EXPECT_EQ(url.openConnection(), nullptr) << text;
        EXPECT_STREQ(url.toString().c_str(), "") << text;
    }
}

TEST(URLParsing, ToStringRebuildsAndEscapes)
{
    EXPECT_STREQ(URL("http://h/a b?name=Zo\xe9 \"x\"&t=<1>").toString().c_str(),
                 "http://h/a%20b?name=Zo%E9%20%22x%22&t=%3C1%3E");
    EXPECT_STREQ(URL("http://h:80/p").toString().c_str(), "http://h/p");
    EXPECT_STREQ(URL("https://h:8443/p%20q#f").toString().c_str(), "https://h:8443/p%20q#f");
    EXPECT_STREQ(URL("http://h?x=1").toString().c_str(), "http://h/?x=1");
    EXPECT_STREQ(URL("http://h").toString().c_str(), "http://h");
}

TEST(URLParsing, AConnectionHoldsACopyAndStartsUnconnected)
{
    auto* url = new URL("http://127.0.0.1:9/p");
    auto connection = lang::adopt(url->openConnection());
    url->release();
    ASSERT_TRUE(connection);
    EXPECT_STREQ(connection->getURL().getPath().c_str(), "/p");
    EXPECT_EQ(connection->getTimeout(), 0);
}

} // namespace
