#include <gtest/gtest.h>

#include "TestHttpServer.h"
#include "WebTestSupport.h"
#include "engine/web/CurlWebClient.h"
#include "engine/web/FormEncoding.h"

using namespace voxelle;
using namespace voxelle::testing;

TEST(FormEncoding, KeepsOnlyUnreservedBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abcXYZ019-._*", "abcXYZ019-._*"},
      {"a b", "a+b"},
      {"a+b&c=d", "a%2Bb%26c%3Dd"},
      {"100%", "100%25"},
      {"é", "%C3%A9"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"line\nnext", "line%0Anext"},
      {"~'!()/", "%7E%27%21%28%29%2F"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FormEncodeComponent(in), out) << in;
  EXPECT_EQ(FormEncode({{"b", "2"}, {"a", "1"}, {"b", ""}}), "b=2&a=1&b=");
}

TEST(FormPost, TheServerReadsBackEveryFieldInOrder) {
  TestHttpServer server;
  CurlWebClient web;
  const std::vector<FormField> fields = {
      {"entry.1480679793", "Pixel 7 (arm64)"},
      {"entry.798276066", "Level 3 & 4 are great = 100% fun!\nSecond line é"},
      {"entry.162420544", "Android OS 14 / API-34"},
      {"entry.506032035", "0.1.0+build.7"},
  };
  WebRequest request = web.PostForm(server.Url("/form"), fields);
  ASSERT_TRUE(PollUntilDone(web, request));
  ASSERT_TRUE(request.response().ok) << request.response().error;
  const std::string& echo = request.response().body;
  const std::string raw = echo.substr(0, echo.find('\n'));
  EXPECT_EQ(raw, FormEncode(fields));
  // The server's own form parser gets the original texts back.
  for (const auto& f : fields) {
    std::string value = f.value;
    EXPECT_NE(echo.find("\n" + f.key + "=" + value + "\n"), std::string::npos) << f.key;
  }
}
