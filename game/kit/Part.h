#pragma once
#include <string>

namespace fry {
class Node;
}

namespace frybloom::kit {

class KitScene;

// A part slot of a scene; the scene binds every slot once, when it is built.
class PartSlot {
 public:
  PartSlot(const PartSlot&) = delete;
  PartSlot& operator=(const PartSlot&) = delete;
  const std::string& path() const { return path_; }

 protected:
  PartSlot(KitScene& scene, std::string path);
  ~PartSlot() = default;

 private:
  friend class KitScene;
  virtual void bind(const KitScene& scene) = 0;
  std::string path_;
};

// An editor part of the scene, found by its instance name (or a dotted path, "eggs_mc.egg2") and checked
// for its type when the scene is built: a missing or mistyped part is an AssetError then, not at first use.
//   kit::Part<fry::Clip> bowl_{*this, "bow_mc"};
template <class T>
class Part final : public PartSlot {
 public:
  Part(KitScene& scene, std::string path) : PartSlot(scene, std::move(path)) {}
  T& operator*() const { return *node_; }
  T* operator->() const { return node_; }
  operator T&() const { return *node_; }  // NOLINT: a part stands for its node
  T* get() const { return node_; }

 private:
  void bind(const KitScene& scene) override;
  T* node_ = nullptr;
};

}  // namespace frybloom::kit
