// The promotion server's answers (auth, campaign, more-apps) as the game reads them: JSON from
// outside, read without throwing, written back as valid UTF-8 JSON that reads the same, and the
// fields the client takes read with the types it expects or not at all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/promo/KorVantRequests.h"
#include "game/promo/MoreGamesApp.h"
#include "runtime/base/Utf8.h"
#include "runtime/net/Json.h"

namespace {

// What the client takes from a game entry: text and whole-number fields, each of its own type,
// through the client's own readers.
void readGame(const nlohmann::json& game) {
  if (!game.is_object()) return;
  for (const char* id : {"game_id", "campaign_id"})
    if (auto it = game.find(id); it != game.end()) {
      (void)frybloom::promo::idOf(*it);
      if (!fry::utf8::isValid(frybloom::promo::asReceived(*it))) __builtin_trap();
    }
  for (const char* text : {"name", "icon", "market_url", "banner", "package"})
    if (auto it = game.find(text); it != game.end() && it->is_string()) (void)it->get_ref<const std::string&>().size();
  for (const char* number : {"game_id", "campaign_id"})
    if (auto it = game.find(number); it != game.end() && it->is_number_integer()) (void)it->get<long long>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto answer = fry::net::parseJson(text);
  if (!answer) return 0;
  const std::string written = fry::net::writeJson(*answer);
  if (!fry::utf8::isValid(written)) __builtin_trap();
  const auto again = fry::net::parseJson(written);
  if (!again) __builtin_trap();
  // Only strings that were not UTF-8 may change (to U+FFFD), and then they stay that way.
  if (fry::net::writeJson(*again) != written) __builtin_trap();
  if (answer->is_object()) {
    if (auto games = answer->find("games"); games != answer->end() && games->is_array())
      for (const auto& g : *games) readGame(g);
    for (const auto& [key, value] : answer->items()) readGame(value);
    if (auto games = answer->find("games"); games != answer->end())
      if (!fry::utf8::isValid(frybloom::promo::moreAppsIdList(*games))) __builtin_trap();
  }
  // The more-games screen's model takes every list the server sends; twice, as a later list merges.
  static const std::filesystem::path cache = std::filesystem::temp_directory_path() / "frybloom-promotion-fuzz";
  frybloom::MoreGamesApp screen("fuzz", nullptr,
                                {fry::store::Folder(cache / "documents"), fry::store::Folder(cache / "private"),
                                 [](const std::string&, frybloom::PromoServices::Done) { return fry::Handle(); }});
  screen.newGamesListFromServer(*answer);
  screen.newGamesListFromServer(*answer);
  for (std::size_t i = 0; i < screen.size(); ++i)
    if (!screen.getGameInfo(i)) __builtin_trap();
  return 0;
}
