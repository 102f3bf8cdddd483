/*
 * Maps handle prefixes to factories that build popup elements. The constructor fills the table on
 * the first call of instance(), and create() cuts the handle at its first underscore and runs the
 * factory found.
 */
#include "game/privacy/elements/ElementRegistry.h"

#include "game/privacy/elements/AgePicker.h"
#include "game/privacy/elements/PubButton.h"
#include "game/privacy/elements/PubEf.h"
#include "game/privacy/elements/PubParentsTask.h"
#include "game/privacy/elements/PubPicture.h"
#include "game/privacy/elements/PubScroll.h"
#include "game/privacy/elements/PubText.h"
#include "game/privacy/elements/PubVector.h"

namespace frybloom {

ElementRegistry& ElementRegistry::instance() {
  static ElementRegistry registry;
  return registry;
}

ElementRegistry::ElementRegistry() {
  add("ctrl", [] { return fry::make<PubEf>(); });
  add("pic", [] { return fry::make<PubPicture>(); });
  add("vec", [] { return fry::make<PubVector>(); });
  add("txt", [] { return fry::make<PubText>(); });
  add("btn", [] { return fry::make<PubButton>(); });
  add("scroll", [] { return fry::make<PubScroll>(); });
  add("prtask", [] { return fry::make<PubParentsTask>(); });
  add("agebtns9", [] { return fry::make<PubAge9Btn>(); });
  add("agebtns20", [] { return fry::make<PubAge20Btn>(); });
}

// A prefix added twice keeps the later factory.
void ElementRegistry::add(std::string prefix, Factory factory) { _factories[std::move(prefix)] = std::move(factory); }

std::shared_ptr<PubEf> ElementRegistry::create(std::string_view handle) const {
  // "btn_ok" looks up "btn"; a handle without an underscore is looked up whole. The map's
  // transparent comparator takes the string_view without building a string.
  auto it = _factories.find(prefixOf(handle));
  if (it == _factories.end()) return nullptr;
  return it->second();
}

}  // namespace frybloom
