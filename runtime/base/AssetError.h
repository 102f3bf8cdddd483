#pragma once
#include <stdexcept>
#include <string>

namespace fry {

// A missing or broken asset (symbol, picture, sound, language file); the message names it.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fry
