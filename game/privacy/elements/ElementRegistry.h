#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace frybloom {

class PubEf;

// Popup element kinds by the prefix of their handle ("txt_title" is a "txt").
class ElementRegistry {
 public:
  using Factory = std::function<std::shared_ptr<PubEf>()>;
  static ElementRegistry& instance();

  void add(std::string prefix, Factory factory);
  // The element for a handle; nothing when its prefix names no kind.
  std::shared_ptr<PubEf> create(std::string_view handle) const;
  static std::string_view prefixOf(std::string_view handle) { return handle.substr(0, handle.find('_')); }

 private:
  ElementRegistry();
  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace frybloom
