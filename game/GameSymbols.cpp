/*
 * Fills the shared symbol library in one pass: text fields and sounds are installed through the
 * library reference taken here, and the remaining groups, from the shell to the promotion screens,
 * through register calls that take no argument and follow in a fixed sequence.
 */
#include "game/GameSymbols.h"

#include "game/ads/LoadingMc.h"
#include "game/decor/DecorSymbols.h"
#include "game/localization/LanguagesComboBox_78.h"
#include "game/privacy/PrivacySymbols.h"
#include "game/promo/PromoSymbols.h"
#include "game/recipe_one/RecipeOneSymbols.h"
#include "game/recipe_two/RecipeTwoSymbols.h"
#include "game/shell/ShellSymbols.h"
#include "game/shell/sound/musicmc_81.h"
#include "game/start/StartSymbols.h"
#include "runtime/assets/Library.h"
#include "runtime/text/TextItems.h"

namespace frybloom {

void registerGameSymbols() {
  [[maybe_unused]] auto& lib = fry::Library::instance();
  fry::installTextFields(lib);
  registerSoundSymbols(lib);
  registerShellSymbols();
  registerLocalizationSymbols();
  registerPrivacySymbols();
  registerStartSymbols();
  registerRecipeOneSymbols();
  registerRecipeTwoSymbols();
  registerDecorSymbols();
  registerAdsSymbols();
  registerPromoSymbols();
}

}  // namespace frybloom
