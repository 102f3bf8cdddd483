/*
 * Builds a SymbolDef from JSON: parseSymbol() reads labels, layers and actions, passing items to
 * parseItem() and frame actions to parseAction(). Along the way it tracks the highest frame
 * mentioned, because the symbol's length must be known before the last keyframe of a layer can be
 * given its end. LayerDef::at() and after() depend on the ordering and the spans set there. JSON
 * errors, including those from the two helpers, are rethrown as AssetError.
 */
#include "runtime/display/Symbol.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/base/AssetError.h"

namespace fry {

// Returns null ahead of the layer's first keyframe. With keyframes at 5 and 10, frame 3 gives
// null, 7 the first and 12 the second, if the symbol is that long.
const KeyframeDef* LayerDef::at(int frame) const {
  for (const auto& k : keys)
    if (frame >= k.frame && frame <= k.last) return &k;
  return nullptr;
}

// Compares addresses, so k must point into this layer's own keys, as the result of at() does; a
// copy is not found. The last keyframe has no successor and gives null.
const KeyframeDef* LayerDef::after(const KeyframeDef* k) const {
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (&keys[i] == k) return &keys[i + 1];
  return nullptr;
}

namespace {

ItemDef parseItem(const nlohmann::json& j, const std::string& owner) {
  ItemDef it;
  it.data = std::make_shared<const nlohmann::json>(j);
  it.name = j.value("name", "");
  // The first key present decides the kind, so an item with both a symbol and a picture is a
  // symbol.
  if (j.contains("symbol")) it.kind = ItemDef::Kind::Symbol, it.ref = j["symbol"].get<std::string>();
  else if (j.contains("picture")) it.kind = ItemDef::Kind::Picture, it.ref = j["picture"].get<std::string>();
  else if (j.contains("text")) it.kind = ItemDef::Kind::Text;
  else if (j.contains("shape")) it.kind = ItemDef::Kind::Shape;
  else throw AssetError("symbol " + owner + ": item \"" + it.name + "\" has no symbol, picture, text or shape");
  it.x = j.value("x", 0.0);
  it.y = j.value("y", 0.0);
  // The common scale is set first and serves as the default for each axis: scale 2 with scaleY 3
  // gives 2 by 3.
  if (j.contains("scale")) it.scaleX = it.scaleY = j["scale"].get<double>();
  it.scaleX = j.value("scaleX", it.scaleX);
  it.scaleY = j.value("scaleY", it.scaleY);
  it.rotation = j.value("rotation", 0.0);
  it.alpha = j.value("alpha", 1.0);
  it.visible = j.value("visible", true);
  it.startFrame = j.value("frame", 1);
  it.playing = j.value("playing", true);
  it.mouseEnabled = j.value("mouseEnabled", true);
  it.evenOutline = j.value("evenOutline", false);
  return it;
}

ActionDef parseAction(const nlohmann::json& a, const std::string& owner) {
  using K = ActionDef::Kind;
  // Actions without an argument are plain strings; those with one are objects, told apart by their
  // key.
  if (a.is_string()) {
    std::string s = a.get<std::string>();
    if (s == "stop") return {K::Stop, ""};
    if (s == "play") return {K::Play, ""};
    if (s == "hide") return {K::Hide, ""};
    if (s == "show") return {K::Show, ""};
    throw AssetError("symbol " + owner + ": unknown frame action \"" + s + "\"");
  }
  auto gotoAction = [&](K kind, const nlohmann::json& v) {
    ActionDef d{kind, ""};
    // A number fills frame and leaves text empty; otherwise the value must be a string and is kept
    // as a label, not looked up here.
    if (v.is_number()) d.frame = v.get<int>();
    else d.text = v.get<std::string>();
    return d;
  };
  if (a.contains("gotoAndPlay")) return gotoAction(K::GotoAndPlay, a["gotoAndPlay"]);
  if (a.contains("gotoAndStop")) return gotoAction(K::GotoAndStop, a["gotoAndStop"]);
  if (a.contains("event")) return {K::Event, a["event"].get<std::string>(), 0, a.value("bubbles", false)};
  if (a.contains("playChild")) return {K::PlayChild, a["playChild"].get<std::string>()};
  if (a.contains("stopChild")) return {K::StopChild, a["stopChild"].get<std::string>()};
  if (a.contains("sound")) return {K::Sound, a["sound"].get<std::string>()};
  throw AssetError("symbol " + owner + ": unknown frame action " + a.dump());
}

}  // namespace

SymbolDef parseSymbol(const nlohmann::json& j) {
  SymbolDef s;
  try {
    s.name = j.at("name").get<std::string>();
    int maxFrame = 1;
    if (j.contains("labels"))
      for (auto& [label, frame] : j["labels"].items()) {
        s.labels[label] = frame.get<int>();
        maxFrame = std::max(maxFrame, frame.get<int>());
      }
    if (j.contains("layers"))
      for (const auto& lj : j["layers"]) {
        LayerDef layer;
        layer.name = lj.value("name", "");
        for (const auto& kj : lj.at("keys")) {
          KeyframeDef k;
          k.frame = kj.value("frame", 1);
          if (kj.contains("tween")) {
            // A string names the easing; another value, such as true, means linear. Without the
            // key, tween stays null and the keyframe has no motion.
            std::string e = kj["tween"].is_string() ? kj["tween"].get<std::string>() : "linear";
            k.tween = ease::byName(e.c_str());
            if (!k.tween) throw AssetError("symbol " + s.name + ": unknown easing \"" + e + "\"");
          }
          for (const auto& ij : kj.value("items", nlohmann::json::array())) k.items.push_back(parseItem(ij, s.name));
          maxFrame = std::max(maxFrame, k.frame);
          layer.keys.push_back(std::move(k));
        }
        // The file may list keyframes in any order, but the spans computed below and after() both
        // take the next element as the next in time.
        std::sort(layer.keys.begin(), layer.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
        s.layers.push_back(std::move(layer));
      }
    if (j.contains("actions"))
      for (auto& [frame, list] : j["actions"].items()) {
        // JSON object keys are strings, so the frame number arrives as text.
        int f = std::stoi(frame);
        maxFrame = std::max(maxFrame, f);
        auto& out = s.actions[f];
        if (list.is_array())
          for (const auto& a : list) out.push_back(parseAction(a, s.name));
        else
          out.push_back(parseAction(list, s.name));
      }
    // The declared count can lengthen the symbol but not cut it short: 10 declared frames with a
    // label on frame 24 give 24.
    s.frames = std::max(j.value("frames", 1), maxFrame);
    // Each keyframe lasts until just before the next, and the last one to the symbol's end: keys
    // at 1 and 8 in 20 frames cover 1 to 7 and 8 to 20. Of two on the same frame, the first gets
    // an empty span and at() passes over it.
    for (auto& layer : s.layers)
      for (std::size_t i = 0; i < layer.keys.size(); ++i)
        layer.keys[i].last = i + 1 < layer.keys.size() ? layer.keys[i + 1].frame - 1 : s.frames;
  } catch (const nlohmann::json::exception& e) {
    // The name is still empty when reading it was what failed, so the start of the JSON identifies
    // the symbol instead.
    throw AssetError("symbol " + (s.name.empty() ? j.dump().substr(0, 60) : s.name) + ": " + e.what());
  }
  return s;
}

}  // namespace fry
