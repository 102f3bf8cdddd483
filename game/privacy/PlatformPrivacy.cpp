/*
 * Settles both facts at construction; a version shorter than three characters is kept whole.
 */
#include "game/privacy/PlatformPrivacy.h"

namespace frybloom {

PlatformPrivacy::PlatformPrivacy(std::string applicationId, std::string_view runtimeVersion)
    : _applicationId(applicationId.empty() ? "none" : std::move(applicationId)),
      _platformCode(runtimeVersion.substr(0, 3)) {}

}  // namespace frybloom
