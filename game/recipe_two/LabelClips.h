#pragma once
#include "game/shell/DictionaryLabel.h"

namespace frybloom {

// The next button of recipe two's scenes: a button (hand cursor) holding its label `next_mc`.
class nextmc_302 : public fry::Clip {
 public:
  void onBuilt() override;
};

// The more-games label.
class 元件135_76 : public DictionaryLabel {
 public:
  元件135_76() : DictionaryLabel("IDS_TR_MORE_GAMES") {}
};

}  // namespace frybloom
