#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// The platform facts the consent server is told: which app asks, on which system.
class PlatformPrivacy {
 public:
  PlatformPrivacy(std::string applicationId, std::string_view runtimeVersion);
  // "none" when the platform could not tell.
  const std::string& applicationId() const { return _applicationId; }
  // The first three letters of the runtime's version ("WIN", "MAC", "LNX", "AND", "IOS").
  const std::string& platformCode() const { return _platformCode; }

 private:
  std::string _applicationId;
  std::string _platformCode;
};

}  // namespace frybloom
