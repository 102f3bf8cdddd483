#pragma once
#include <string>
#include <string_view>

#include "game/privacy/GlobalValues.h"

namespace frybloom {

// The script request: "consent.php?&application_id=…&os=…", in exactly that order.
std::string scriptRequestUrl(std::string_view base, std::string_view applicationId, std::string_view platformCode);

// The consent report: "consent.php?" and name=value for every global value but int_from_menu,
// joined by "&", in the table's order; "consent.php" alone when there is none. Names and values
// are percent-encoded as query components, so a value a script stored cannot add or change
// parameters (null, true, false and numbers come out as they are).
std::string reportUrl(std::string_view base, const GlobalValues& values);

}  // namespace frybloom
