#pragma once
#include <memory>
#include <string_view>

#include "game/localization/LocalizationPub.h"

namespace frybloom {

// The cross-promotion screens' own three texts in 27 languages. A key the
// current language lacks is answered in English.
class LocKORVANT : public LocalizationPub {
 public:
  static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
  static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
  static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";

  // Where the single instance finds its files and the stored choice; set by
  // the app before the cross-promotion client first asks.
  static void setServices(LocalizationServices services);
  // The single instance, created on first use.
  static LocKORVANT& INS();
  static LocKORVANT& instance() { return INS(); }

  explicit LocKORVANT(LocalizationServices services);
};

}  // namespace frybloom
