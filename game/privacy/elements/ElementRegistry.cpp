#include "game/privacy/elements/ElementRegistry.h"

#include "game/privacy/elements/PubEf.h"

namespace frybloom {

ElementRegistry& ElementRegistry::instance() {
  static ElementRegistry registry;
  return registry;
}

ElementRegistry::ElementRegistry() {
  add("ctrl", [] { return fry::make<PubEf>(); });
}

void ElementRegistry::add(std::string prefix, Factory factory) { _factories[std::move(prefix)] = std::move(factory); }

std::shared_ptr<PubEf> ElementRegistry::create(std::string_view handle) const {
  auto it = _factories.find(prefixOf(handle));
  if (it == _factories.end()) return nullptr;
  return it->second();
}

}  // namespace frybloom
