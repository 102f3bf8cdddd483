/*
 * Delivers named notifications: each type maps to an ordered list of records, and a record names
 * an object and one of its operations, looked up by string at sending. Objects are held weakly, so
 * registering never keeps a listener alive; a dead one is skipped and its record stays until
 * removed.
 */
#include "game/shell/Observers.h"

namespace frybloom {

void ObserverTarget::callOperation(const std::string& func, const std::string& type,
                                   const nlohmann::json& data) const {
  auto it = ops_.find(func);
  if (it != ops_.end() && it->second) it->second(type, data);
}

bool ObserverListener::operator==(const ObserverListener& o) const {
  // Compares ownership, not locked pointers, so a record still matches, and can be removed, after
  // its object has died.
  bool sameObject = !thisObj.owner_before(o.thisObj) && !o.thisObj.owner_before(thisObj);
  return sameObject && func == o.func;
}

int Observers::find_listener(const std::vector<ObserverListener>& list, const ObserverListener& listener) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == listener) return static_cast<int>(i);
  return -1;
}

void Observers::addListener(const std::string& type, const ObserverListener& listener) {
  auto& list = map_[type];
  if (find_listener(list, listener) == -1) list.push_back(listener);
}

void Observers::sendNotify(const std::string& type, const nlohmann::json& data) {
  auto it = map_.find(type);
  if (it == map_.end()) {
    // Sending an unregistered type leaves an empty list behind, so hasList() is true for it
    // afterwards.
    map_[type];
    return;
  }
  // A listener may change the registry while it is called: walk a copy.
  auto records = it->second;
  for (const auto& r : records)
    if (auto obj = r.thisObj.lock()) obj->callOperation(r.func, type, data);
}

void Observers::removeListener(const std::string& type, const ObserverListener& listener) {
  auto& list = map_[type];
  int i = find_listener(list, listener);
  if (i >= 0) list.erase(list.begin() + i);
}

void Observers::removeListenerByType(const std::string& type) { map_.erase(type); }

void Observers::removeListenerByBody(const ObserverListener& listener) {
  for (auto& [type, list] : map_) {
    // One erase per list is enough, since addListener refuses equal records.
    int i = find_listener(list, listener);
    if (i >= 0) list.erase(list.begin() + i);
  }
}

void Observers::destroy() { map_.clear(); }

const std::vector<ObserverListener>* Observers::list(const std::string& type) const {
  auto it = map_.find(type);
  return it == map_.end() ? nullptr : &it->second;
}

}  // namespace frybloom
