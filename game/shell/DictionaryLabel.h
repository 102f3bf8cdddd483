#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace frybloom {

// A label clip whose text field `txt` takes no pointer input and shows one dictionary entry through the
// root's locTx: at most two lines, upper case.
class DictionaryLabel : public fry::Clip {
 public:
  explicit DictionaryLabel(std::string key) : key_(std::move(key)) {}
  void onBuilt() override;

 private:
  void writeLabel();
  std::string key_;
};

}  // namespace frybloom
