// Setting values as the environment or --set NAME=VALUE could give them: every value is either
// refused with a message (the old value kept) or taken as it was given, and a server address
// that is taken is one the HTTP layer reads with the same host.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/Settings.h"
#include "runtime/net/SameOrigin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto& settings = frybloom::Settings::instance();
  const auto eq = input.find('=');
  // NAME=VALUE goes to that name; a bare value is tried on every setting.
  std::vector<std::string> names;
  std::string value = input;
  if (eq != std::string::npos) {
    names.push_back(input.substr(0, eq));
    value = input.substr(eq + 1);
  } else {
    for (const auto& e : frybloom::Settings::entries()) names.push_back(e.name);
  }
  for (const auto& name : names) {
    const std::string before = settings.get(name);
    const auto error = settings.set(name, value);
    if (error) {
      if (error->empty() || settings.get(name) != before) __builtin_trap();
      continue;
    }
    // A server address is kept with its closing "/".
    const std::string taken = settings.get(name);
    if (taken != value && taken != value + "/") __builtin_trap();
    if (frybloom::isServerBase(taken) && fry::net::originOf(taken).empty()) __builtin_trap();
  }
  settings.reset();
  return 0;
}
