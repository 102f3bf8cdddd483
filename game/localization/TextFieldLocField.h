#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/localization/LocField.h"

namespace fry {
class Node;
class TextField;
}  // namespace fry

namespace frybloom {

// A runtime text field as seen by the text placement. Holds the field weakly:
// a field that went with its scene is simply no longer alive.
class TextFieldLocField : public LocField {
 public:
  explicit TextFieldLocField(fry::TextField& field);

  // The window stretches the stage by different factors across and down
  // (exact fit); the platform reports that ratio here.
  static void setStageToScreenRatio(double ratio);

  bool isFor(const fry::TextField& field) const;

  bool alive() const override;
  std::string text() const override;
  void setText(std::string_view text) override;
  double fontSize() const override;
  void setFontSize(double size) override;
  void setBold(bool bold) override;
  double width() const override;
  double height() const override;
  double y() const override;
  void setY(double y) override;
  double textWidth() const override;
  double textHeight() const override;
  double screenScaleRatio() const override;
  std::optional<std::uint64_t> revision() const override;

 private:
  fry::TextField* live() const;

  fry::TextField* _address;
  std::weak_ptr<fry::Node> _node;
};

}  // namespace frybloom
