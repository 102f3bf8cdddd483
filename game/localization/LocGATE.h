#pragma once
#include <string>
#include <string_view>

#include "game/localization/LocalizationPub.h"

namespace frybloom {

// The parents' gate's own texts in the cross-promotion's 27 languages. A key
// the current language lacks is answered in English.
class LocGATE : public LocalizationPub {
 public:
  static constexpr std::string_view IDS_TR_FOR_PARENTS = "IDS_TR_FOR_PARENTS";
  static constexpr std::string_view IDS_TR_GATE_TAP_ANSWER = "IDS_TR_GATE_TAP_ANSWER";
  static constexpr std::string_view IDS_TR_GATE_HOLD_BUTTON = "IDS_TR_GATE_HOLD_BUTTON";
  static constexpr std::string_view IDS_TR_GATE_HOLD = "IDS_TR_GATE_HOLD";

  // Where the single instance finds its files and the stored choice; set by
  // the app before the first gate is shown. Setting them again starts a new
  // instance at the next use.
  static void setServices(LocalizationServices services);
  // The single instance, created on first use.
  static LocGATE& INS();

  explicit LocGATE(LocalizationServices services);

  // Takes the language the game's dictionary shows now (by its flag label,
  // so Argentine Spanish stays apart from Arabic), else the stored choice or
  // the device's language.
  void followGame();
  // The text of `key` in the current language, or `english` when no file
  // has it (the files were not found).
  std::string text(std::string_view key, std::string_view english) const;
};

}  // namespace frybloom
