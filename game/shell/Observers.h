#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace frybloom {

// An object whose operations can be called by name: what an Observers record points at.
class ObserverTarget {
 public:
  using Operation = std::function<void(const std::string& type, const nlohmann::json& data)>;
  virtual ~ObserverTarget() = default;
  void defineOperation(const std::string& func, Operation op) { ops_[func] = std::move(op); }
  // An operation the object does not have is not called.
  void callOperation(const std::string& func, const std::string& type, const nlohmann::json& data) const;

 private:
  std::map<std::string, Operation> ops_;
};

// One listener record: an object and the name of one of its operations. Equal when both match.
struct ObserverListener {
  std::weak_ptr<ObserverTarget> thisObj;
  std::string func;
  bool operator==(const ObserverListener& o) const;
};

// Registry of named notifications: type -> ordered listener records.
class Observers {
 public:
  void addListener(const std::string& type, const ObserverListener& listener);
  void sendNotify(const std::string& type, const nlohmann::json& data);
  void removeListener(const std::string& type, const ObserverListener& listener);
  void removeListenerByType(const std::string& type);
  void removeListenerByBody(const ObserverListener& listener);
  void destroy();

  static int find_listener(const std::vector<ObserverListener>& list, const ObserverListener& listener);

  bool hasList(const std::string& type) const { return map_.count(type) > 0; }
  const std::vector<ObserverListener>* list(const std::string& type) const;

 private:
  std::map<std::string, std::vector<ObserverListener>> map_;
};

}  // namespace frybloom
