#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frybloom {

// What placing a text needs of a text field. The display adapter wraps a
// runtime text field; tests use a field with predictable measurements.
class LocField {
 public:
  virtual ~LocField() = default;

  // False once the field is gone with its scene: its records are then dropped.
  virtual bool alive() const = 0;

  virtual std::string text() const = 0;
  // Replaces the text; the field's current format stays.
  virtual void setText(std::string_view text) = 0;
  virtual double fontSize() const = 0;
  virtual void setFontSize(double size) = 0;
  virtual void setBold(bool bold) = 0;

  // The field's box in its parent's space, and its vertical position there.
  virtual double width() const = 0;
  virtual double height() const = 0;
  virtual double y() const = 0;
  virtual void setY(double y) = 0;

  // Size of the laid-out text in the field's own units.
  virtual double textWidth() const = 0;
  virtual double textHeight() const = 0;

  // Horizontal over vertical scale of the field's whole transform on screen.
  virtual double screenScaleRatio() const = 0;

  // A number that changes whenever anything that its measurements depend on
  // changes (text, format, box, wrapping); nothing when the field keeps none.
  // Lets a refit of an untouched field skip measuring.
  virtual std::optional<std::uint64_t> revision() const { return std::nullopt; }
};

}  // namespace frybloom
