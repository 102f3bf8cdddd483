/*
 * Checks percent-encoding of query parts and forms, and the way back. Bytes are encoded one by
 * one, so UTF-8 text becomes several escapes, and a space becomes %20 rather than a plus.
 */
#include <gtest/gtest.h>

#include "runtime/net/PercentEncoding.h"

namespace fry::net {
namespace {

TEST(PercentEncoding, QueryComponents) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},  // a game key
      {"true", "true"}, {"null", "null"}, {"-12.5", "-12.5"}, {"a_b~c", "a_b~c"},
      {"k1,k2,k3", "k1%2Ck2%2Ck3"}, {"a b", "a%20b"}, {"a&b=c", "a%26b%3Dc"}, {"50%", "50%25"},
      {"+", "%2B"}, {"/?#", "%2F%3F%23"}, {"ü✓", "%C3%BC%E2%9C%93"}, {std::string("\0", 1), "%00"}, {"", ""},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(encodeQueryComponent(plain), encoded) << plain;
    EXPECT_EQ(decodeQueryComponent(encoded), plain) << encoded;
  }
}

TEST(PercentEncoding, DecodeLeavesBadEscapesAlone) {
  EXPECT_EQ(decodeQueryComponent("100%"), "100%");
  // Escapes with wrong digits or cut short stay as they are instead of failing.
  EXPECT_EQ(decodeQueryComponent("%zz%4"), "%zz%4");
  EXPECT_EQ(decodeQueryComponent("a+b"), "a+b");
  // A plus is read as a space only when the second argument asks for it.
  EXPECT_EQ(decodeQueryComponent("a+b", true), "a b");
}

TEST(PercentEncoding, FormKeepsOrderAndEncodesBothSides) {
  EXPECT_EQ(encodeForm({{"id_game", "12"}, {"device_id", "null"}, {"a b", "c&d"}}),
            "id_game=12&device_id=null&a%20b=c%26d");
  EXPECT_EQ(encodeForm({}), "");
}

}  // namespace
}  // namespace fry::net
