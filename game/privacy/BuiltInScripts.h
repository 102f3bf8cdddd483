#pragma once
#include <string_view>

namespace frybloom {

// Runs after consent was completed, when no settings script was stored. The stored answers are
// a child's or a parent's: it keeps every one of them (a due report stays due), hides the
// settings button, which has no forms to open, and closes the forms.
inline constexpr std::string_view BUILT_IN_SETTINGS_SCRIPT = "btnMainConsent.scaleX:'0', onStart:' goto=game;'";

// Applied when the consent server gives no script. Nobody has answered, so it takes the
// protective side: no interest-based adverts, child-directed and under the age of consent.
// int_agree stays null, so the next start asks again.
inline constexpr std::string_view FALLBACK_SCRIPT =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=0; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=1; int_coppa_eu=1; int_parental_check=0; goto=game;'";

}  // namespace frybloom
