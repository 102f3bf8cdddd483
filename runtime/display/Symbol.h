#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/base/Easing.h"

namespace fry {

// What the symbol-library files say about one placed item of a keyframe.
struct ItemDef {
  enum class Kind { Symbol, Picture, Text, Shape };
  std::string name;
  Kind kind = Kind::Symbol;
  std::string ref;        // symbol name or picture path
  // The item's whole JSON (text and shape details), shared by the copies; never null once parsed.
  std::shared_ptr<const nlohmann::json> data;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  int startFrame = 1;
  bool playing = true;
  bool mouseEnabled = true;
  bool evenOutline = false;  // its pictures keep their outline width at the item's scale
  std::string source() const { return std::to_string(int(kind)) + ":" + ref; }
};

struct KeyframeDef {
  int frame = 1;
  int last = 1;            // last frame this keyframe covers
  Easing tween = nullptr;  // motion tween towards the next keyframe of the layer
  std::vector<ItemDef> items;
};

struct LayerDef {
  std::string name;
  std::vector<KeyframeDef> keys;
  const KeyframeDef* at(int frame) const;
  const KeyframeDef* after(const KeyframeDef* k) const;
};

struct ActionDef {
  enum class Kind { Stop, Play, Hide, Show, GotoAndPlay, GotoAndStop, Event, PlayChild, StopChild, Sound };
  Kind kind;
  std::string text;  // label, event, child or sound name
  int frame = 0;     // when the goto names a number
  bool bubbles = false;
};

struct SymbolDef {
  std::string name;
  int frames = 1;
  std::map<std::string, int> labels;
  std::vector<LayerDef> layers;
  std::map<int, std::vector<ActionDef>> actions;
};

// Parses one symbol; throws AssetError with the symbol's name on malformed data.
SymbolDef parseSymbol(const nlohmann::json& j);

}  // namespace fry
