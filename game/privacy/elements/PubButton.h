#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/privacy/elements/PubEf.h"

namespace frybloom {

class PubPicture;
class PubText;

// A button (prefix "btn"): a background picture `bg` with a label `txt` on top. A press anywhere
// on the picture runs its onPress list; its own width and height scale it as a whole.
class PubButton : public PubEf {
 public:
  static constexpr double DFL_SIZE = 36;
  PubButton();

  void setLabel(std::string_view text);
  void setLabelSize(double size);
  PubPicture* background() const { return _bg.get(); }
  PubText* label() const { return _txt.get(); }
  double adt() const { return _adt; }

  void dispose() override;
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 private:
  std::shared_ptr<PubPicture> _bg;
  std::shared_ptr<PubText> _txt;
  double _adt = 10;
};

}  // namespace frybloom
