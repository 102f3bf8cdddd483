#pragma once
#include <optional>
#include <string>

#include "game/privacy/elements/PubEf.h"

namespace frybloom {

// A built-in vector shape (prefix "vec") in the child `mc`.
class PubVector : public PubEf {
 public:
  void setDefPic(std::string_view name);
  fry::Node* mc() const { return _mc.get(); }

  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 private:
  void applySize();
  fry::NodePtr _mc;
  std::optional<double> _width, _height;
};

}  // namespace frybloom
