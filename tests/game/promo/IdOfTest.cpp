// Ids from the promotion server's answers, however the server writes them.
#include <gtest/gtest.h>

#include "game/promo/KorVantRequests.h"

namespace frybloom::promo {
namespace {

using nlohmann::json;

TEST(IdOf, ReadsNumbersAndDigitTextsAndNothingElse) {
  const std::vector<std::pair<json, long long>> rows = {
      {701, 701},
      {"704", 704},
      {41.9, 41},
      {-3, -3},
      {json::parse("1e300"), 0},                  // beyond any id: none, not undefined
      {json::parse("-1e19"), 0},
      {json::parse("18446744073709551615"), 0},   // an unsigned beyond long long
      {json::parse("9223372036854775807"), 9223372036854775807LL},
      {"12ab", 12},
      {"abc", 0},
      {nullptr, 0},
      {json::array({1}), 0},
  };
  for (const auto& [value, id] : rows) EXPECT_EQ(idOf(value), id) << value.dump();
}

}  // namespace
}  // namespace frybloom::promo
