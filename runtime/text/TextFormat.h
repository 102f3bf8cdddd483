#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fry::text {

enum class Align { Left, Center, Right };

// The resolved look of one character.
struct CharFormat {
  std::string font = "_sans";  // any name; names we do not ship fall through to the fallback list
  double size = 12;            // pixels
  uint32_t color = 0x000000;   // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Align align = Align::Left;   // the first character's alignment lays out the whole field
  std::string url;             // a link: an address, or "event:" and a text handed to the game
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A partial format: the fields that are set replace those of the characters it is applied to.
struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<Align> align;
  std::optional<std::string> url;

  // Every field set, from a resolved format.
  static TextFormat from(const CharFormat& f);
  void applyTo(CharFormat& f) const;
  // Keeps only the fields on which this and `f` agree (the format shared by a range).
  void intersect(const CharFormat& f);
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// "left", "center", "right" (any case); nothing for anything else.
std::optional<Align> parseAlign(std::string_view name);
const char* alignName(Align a);

}  // namespace fry::text
