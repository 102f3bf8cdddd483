/*
 * Declares a script-controlled element whose bitmap can be replaced without losing the size asked
 * for.
 */
#pragma once
#include <optional>
#include <string>

#include "game/privacy/elements/PubEf.h"

namespace frybloom {

// A built-in bitmap (prefix "pic") in the child `bmp`.
class PubPicture : public PubEf {
 public:
  PubPicture();
  void setDefPic(std::string_view name);
  void setColor(std::uint32_t rgb);
  double picWidth() const;
  double picHeight() const;
  void setPicWidth(double w);
  void setPicHeight(double h);
  fry::Node* bmp() const { return _bmp.get(); }

  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 private:
  fry::NodePtr _bmp;
  // Empty until that axis is set; an empty one leaves a newly chosen bitmap at its own size.
  std::optional<double> _width, _height;
};

}  // namespace frybloom
