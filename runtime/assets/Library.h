#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Node.h"
#include "runtime/display/Symbol.h"
#include "runtime/display/SymbolFactory.h"

namespace fry {

class Clip;

// The symbol library: symbols by name from assets/library/**/*.json, C++ classes registered by symbol name,
// and the factories for text items and sounds that live in other modules.
class Library : public SymbolFactory {
 public:
  static Library& instance();

  // Loads every .json below `dir`; throws AssetError naming the file and symbol on bad data.
  void loadFolder(const std::string& dir);
  // Refuses (AssetError naming both places) a name that another origin defined already; the same
  // origin again replaces its symbol.
  void add(SymbolDef def, const std::string& origin = "code");
  void clear();
  bool has(const std::string& name) const;
  const SymbolDef& symbol(const std::string& name) const;  // AssetError when missing
  std::vector<std::string> names() const;
  // Every picture the symbols place, each once, in the order of the symbols' names.
  std::vector<std::string> pictures() const;

  using ClipFactory = std::function<std::shared_ptr<Clip>()>;
  void registerClass(const std::string& symbolName, ClipFactory factory);
  bool hasClass(const std::string& name) const { return classes_.count(name) > 0; }

  // Builds an instance: the registered class (or a plain clip) filled from the symbol's data, with its
  // frame-1 script run. A registered class without data is built empty.
  std::shared_ptr<Clip> create(const std::string& name);
  template <class T>
  std::shared_ptr<T> createAs(const std::string& name) {
    return std::dynamic_pointer_cast<T>(create(name));
  }
  // Builds the node for a keyframe item (a symbol instance is not started yet).
  NodePtr createItem(const ItemDef& item) override;

  using TextFactory = std::function<NodePtr(const ItemDef&)>;
  void setTextFactory(TextFactory f) { textFactory_ = std::move(f); }
  using SoundPlayer = std::function<void(const std::string&)>;
  void setSoundPlayer(SoundPlayer p) { sound_ = std::move(p); }
  void playSound(const std::string& name) const override {
    if (sound_) sound_(name);
  }

 private:
  std::shared_ptr<Clip> build(const std::string& name);
  std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
  // Definitions replaced by a reload: clips built from them point at them for as long as they live.
  std::vector<std::unique_ptr<SymbolDef>> replaced_;
  std::map<std::string, std::string> origins_;  // symbol name -> the file (or "code") that defined it
  std::map<std::string, ClipFactory> classes_;
  TextFactory textFactory_;
  SoundPlayer sound_;
};

// Where the assets live: FRYBLOOM_ASSETS, else the folder given at build time.
std::string assetsRoot();
// Points the library and picture store at an assets folder and loads the library.
void loadAssets(const std::string& root);

}  // namespace fry
