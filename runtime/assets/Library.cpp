/*
 * Reads symbol definitions from JSON files and builds display nodes from them. Loading parses each
 * file and sends its symbols through add(), which records where a name came from and stores its
 * definition. Building looks a name up among both the registered classes and the definitions, and
 * hands the library itself to the clip as its symbol factory, so createItem() can serve keyframe
 * items.
 */
#include "runtime/assets/Library.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/base/AssetError.h"
#include "runtime/base/GuardedFile.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"

namespace fry {

Library& Library::instance() {
  static Library lib;
  return lib;
}

void Library::loadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(dir)) throw AssetError("missing symbol library folder: " + dir);
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes the load order, and so the file blamed
  // for a duplicate, repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    GuardedRead file = readGuardedFile(f, FileKind::SymbolLibrary);
    if (!file.ok) throw AssetError(file.error);
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(file.bytes);
    } catch (const nlohmann::json::exception& e) {
      throw AssetError("symbol library " + f.string() + ": " + e.what());
    }
    // A file without "symbols" ends up here too, since at() throws. Symbols added before the
    // failing one stay in the library.
    try {
      for (const auto& s : j.at("symbols")) add(parseSymbol(s), f.string());
    } catch (const AssetError& e) {
      throw AssetError(f.string() + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
      throw AssetError("symbol library " + f.string() + ": " + e.what());
    }
  }
}

// The duplicate check comes before any change, so a refused symbol leaves the earlier definition
// in place.
void Library::add(SymbolDef def, const std::string& origin) {
  std::string name = def.name;
  auto seen = origins_.find(name);
  // Loading the same file again replaces its symbols; a second definition elsewhere is a mistake that
  // would otherwise silently win or lose by file order.
  if (seen != origins_.end() && seen->second != origin)
    throw AssetError("duplicate symbol \"" + name + "\": defined in " + seen->second + " and again in " + origin);
  origins_[name] = origin;
  auto& slot = symbols_[name];
  // The slot is null for a new name. Moving the pointer keeps the old definition at its address,
  // so clips that refer to it stay valid.
  if (slot) replaced_.push_back(std::move(slot));
  slot = std::make_unique<SymbolDef>(std::move(def));
}

// Registered classes and the text and sound callbacks stay. With the origins gone, any file may
// define a name afresh.
void Library::clear() {
  for (auto& [name, def] : symbols_) replaced_.push_back(std::move(def));
  symbols_.clear();
  origins_.clear();
}

// Also true for a class without data, for which symbol() throws.
bool Library::has(const std::string& name) const { return symbols_.count(name) || classes_.count(name); }

const SymbolDef& Library::symbol(const std::string& name) const {
  auto it = symbols_.find(name);
  if (it == symbols_.end()) throw AssetError("missing symbol: " + name);
  return *it->second;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : symbols_) out.push_back(n);
  return out;
}

std::vector<std::string> Library::pictures() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& [n, s] : symbols_)
    for (const auto& layer : s->layers)
      for (const auto& key : layer.keys)
        for (const auto& item : key.items)
          if (item.kind == ItemDef::Kind::Picture && seen.insert(item.ref).second) out.push_back(item.ref);
  return out;
}

void Library::registerClass(const std::string& name, ClipFactory factory) { classes_[name] = std::move(factory); }

// Does not start the clip: create() does that for a top-level instance, while createItem() returns
// it unstarted. onBuilt() runs even when there was no data to fill from.
std::shared_ptr<Clip> Library::build(const std::string& name) {
  auto cls = classes_.find(name);
  auto sym = symbols_.find(name);
  if (cls == classes_.end() && sym == symbols_.end()) throw AssetError("missing symbol: " + name);
  std::shared_ptr<Clip> clip = cls != classes_.end() ? cls->second() : make<Clip>();
  if (sym != symbols_.end()) clip->buildFrom(*sym->second, *this);
  clip->onBuilt();
  return clip;
}

std::shared_ptr<Clip> Library::create(const std::string& name) {
  auto clip = build(name);
  clip->start();
  return clip;
}

NodePtr Library::createItem(const ItemDef& item) {
  switch (item.kind) {
    case ItemDef::Kind::Symbol: return build(item.ref);
    case ItemDef::Kind::Picture: return Picture::load(item.ref);
    case ItemDef::Kind::Text:
      if (textFactory_) return textFactory_(item);
      return make<Sprite>();
    case ItemDef::Kind::Shape: {
      auto s = make<Shape>();
      if (!item.data) throw AssetError("shape item \"" + item.name + "\" has no data");
      const auto& d = item.data->at("shape");
      unsigned rgb = 0;
      // False for a missing or non-string colour, in which case no fill is begun.
      auto color = [&](const char* key, unsigned& out) {
        if (d.contains(key) && d[key].is_string()) return parseHexColor(d[key].get<std::string>().c_str(), out);
        return false;
      };
      auto& g = s->graphics();
      if (d.contains("line") && d["line"].is_array() && d["line"].size() == 2) {
        unsigned lc = 0;
        parseHexColor(d["line"][1].get<std::string>().c_str(), lc);
        g.lineStyle(d["line"][0].get<double>(), lc);
      }
      if (color("fill", rgb)) g.beginFill(rgb, d.value("alpha", 1.0));
      auto v = [&](const char* key) { return d[key].get<std::vector<double>>(); };
      // The first key found wins, in the order rect, circle, ellipse. A wrong count of numbers
      // draws nothing and raises no error.
      if (d.contains("rect")) {
        auto r = v("rect");
        if (r.size() == 5) g.drawRoundRect(r[0], r[1], r[2], r[3], r[4]);
        else if (r.size() == 4) g.drawRect(r[0], r[1], r[2], r[3]);
      } else if (d.contains("circle")) {
        auto c = v("circle");
        if (c.size() == 3) g.drawCircle(c[0], c[1], c[2]);
      } else if (d.contains("ellipse")) {
        auto e = v("ellipse");
        // The data gives centre and radii, the call takes corner and size: [50, 40, 20, 10]
        // becomes 30, 30, 40, 20.
        if (e.size() == 4) g.drawEllipse(e[0] - e[2], e[1] - e[3], 2 * e[2], 2 * e[3]);
      }
      g.endFill();
      return s;
    }
  }
  return make<Sprite>();
}

std::string assetsRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("FRYBLOOM_ASSETS"); env && *env) return env;
#ifdef FRY_DEFAULT_ASSETS
  return FRY_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

// When loading throws, the picture root has already been switched.
void loadAssets(const std::string& root) {
  PictureStore::instance().setRoot(root + "/art");
  Library::instance().loadFolder(root + "/library");
}

}  // namespace fry
