// A language change as the player makes it in the picker: 40 localized labels of the sizes the art uses
// are rewritten and refitted, then the picker's own names. Not a test: numbers for the report. One
// iteration is one change; the counters give the median and the slowest change over every language.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/localization/McComboBox.h"
#include "game/localization/TranslateClass.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"

namespace {

using frybloom::TranslateClass;

// Label shapes from the library's text items, with the line limit and case their screens pass.
struct LabelShape {
  double width, height, size;
  bool multiline;
  int maxLine;
  std::string_view toCase;
};

constexpr LabelShape PLAY_LABEL{176, 48, 34, true, 2, TranslateClass::CASE_UP};
constexpr LabelShape NEXT_LABEL{124, 40, 26, true, 2, TranslateClass::CASE_UP};
constexpr LabelShape YES_NO{190, 50, 34, false, 1, TranslateClass::CASE_UP};
constexpr LabelShape DIALOG_LINE{1089, 130, 54, true, 2, TranslateClass::CASE_UP_FIRST};
constexpr LabelShape LOADING{210, 50, 36, false, 1, TranslateClass::CASE_UP};
constexpr LabelShape PLEASE_WAIT{130, 50, 36, false, 1, TranslateClass::CASE_LOW};
constexpr LabelShape OK_LABEL{120, 44, 28, false, 1, TranslateClass::CASE_UP_FIRST};

struct Label {
  std::string_view key;
  LabelShape shape;
};

// The game's ten labels and thirty more of the dictionary's texts in the same shapes (a rating dialog,
// score and level captions, praise), short and long.
const std::vector<Label>& labels() {
  static const std::vector<Label> all{
      {TranslateClass::IDS_TR_PLAY, PLAY_LABEL},
      {TranslateClass::IDS_TR_REPLAY, PLAY_LABEL},
      {TranslateClass::IDS_TR_MORE_GAMES, PLAY_LABEL},
      {TranslateClass::IDS_TR_NEXT, NEXT_LABEL},
      {TranslateClass::IDS_TR_YES, YES_NO},
      {TranslateClass::IDS_TR_NO, YES_NO},
      {TranslateClass::IDS_TR_LEAVE_THE_GAME, DIALOG_LINE},
      {TranslateClass::IDS_TR_TAP_HERE_TO_RESUME, DIALOG_LINE},
      {TranslateClass::IDS_TR_LOADING, LOADING},
      {TranslateClass::IDS_TR_PLEASE_WAIT, PLEASE_WAIT},
      {TranslateClass::IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME, DIALOG_LINE},
      {TranslateClass::IDS_TR_RATE_SORRY_TEXT, DIALOG_LINE},
      {TranslateClass::IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME, DIALOG_LINE},
      {TranslateClass::IDS_TR_RATE_LEAVE_YOUR_MESSAGE, DIALOG_LINE},
      {TranslateClass::IDS_TR_RATE_NOW, PLAY_LABEL},
      {TranslateClass::IDS_TR_NOT_NOW, PLAY_LABEL},
      {TranslateClass::IDS_TR_DO_NOT_ASK_AGAIN, PLAY_LABEL},
      {TranslateClass::IDS_TR_RATE_US, PLAY_LABEL},
      {TranslateClass::IDS_TR_CANCEL, YES_NO},
      {TranslateClass::IDS_TR_SEND, YES_NO},
      {TranslateClass::IDS_TR_OK, OK_LABEL},
      {TranslateClass::IDS_TR_CLOSE, OK_LABEL},
      {TranslateClass::IDS_TR_BACK, NEXT_LABEL},
      {TranslateClass::IDS_TR_SKIP, NEXT_LABEL},
      {TranslateClass::IDS_TR_DONE, NEXT_LABEL},
      {TranslateClass::IDS_TR_CONTINUE, PLAY_LABEL},
      {TranslateClass::IDS_TR_TRY_AGAIN, PLAY_LABEL},
      {TranslateClass::IDS_TR_PLAY_AGAIN, PLAY_LABEL},
      {TranslateClass::IDS_TR_TIME, LOADING},
      {TranslateClass::IDS_TR_SCORE, LOADING},
      {TranslateClass::IDS_TR_LEVEL, LOADING},
      {TranslateClass::IDS_TR_TIMES_UP, LOADING},
      {TranslateClass::IDS_TR_WELL_DONE, DIALOG_LINE},
      {TranslateClass::IDS_TR_GREAT_JOB, PLAY_LABEL},
      {TranslateClass::IDS_TR_FANTASTIC, PLAY_LABEL},
      {TranslateClass::IDS_TR_EXCELLENT, PLAY_LABEL},
      {TranslateClass::IDS_TR_AWESOME, PLAY_LABEL},
      {TranslateClass::IDS_TR_VERY_NICE, NEXT_LABEL},
      {TranslateClass::IDS_TR_EXIT_THE_GAME, DIALOG_LINE},
      {TranslateClass::IDS_TR_HAPPINESS_BAR, LOADING},
  };
  return all;
}

// Built the way the library builds its text items.
std::shared_ptr<fry::TextField> makeLabel(const LabelShape& shape, double y) {
  fry::ItemDef item;
  item.kind = fry::ItemDef::Kind::Text;
  item.data = std::make_shared<const nlohmann::json>(nlohmann::json{{"text",
                {{"width", shape.width},
                 {"height", shape.height},
                 {"size", shape.size},
                 {"color", "#5B3A29"},
                 {"align", "center"},
                 {"bold", true},
                 {"multiline", shape.multiline},
                 {"text", ""}}}});
  auto field = std::dynamic_pointer_cast<fry::TextField>(fry::makeTextItem(item));
  field->setY(y);
  return field;
}

struct Scene {
  Scene() {
    if (!fry::Library::instance().has("LocComboBoxMc")) fry::loadAssets(FRY_SOURCE_ASSETS);
    fry::installTextFields();
    loc = std::make_unique<TranslateClass>(
        frybloom::LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", nullptr, "en"});
    picker = loc->mcComboBox();
    driver.stage().addChild(picker);
    double y = 0;
    for (const Label& label : labels()) {
      auto field = makeLabel(label.shape, y);
      driver.stage().addChild(field);
      loc->locText(*field, label.key, label.shape.maxLine, true, label.shape.toCase);
      fields.push_back(field);
      y += 10;
    }
  }

  fry::HeadlessDriver driver;
  std::unique_ptr<TranslateClass> loc;
  std::shared_ptr<frybloom::McComboBox> picker;
  std::vector<std::shared_ptr<fry::TextField>> fields;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

// Every language in turn, as a player going through the picker would.
void BM_LanguageChange40Fields(benchmark::State& state) {
  Scene scene;
  const std::size_t count = scene.loc->languages().size();
  std::size_t next = 1;
  std::vector<double> ms;
  std::vector<std::vector<double>> byLanguage(count);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.loc->changeLang(next);
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    byLanguage[next].push_back(ms.back());
    next = (next + 1) % count;
  }
  double slowestLanguage = 0;
  for (const auto& times : byLanguage) slowestLanguage = std::max(slowestLanguage, percentile(times, 0.5));
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p90_ms"] = percentile(ms, 0.9);
  state.counters["max_ms"] = percentile(ms, 1.0);
  // The median change into the language that takes longest.
  state.counters["slowest_language_ms"] = slowestLanguage;
  state.counters["fields"] = static_cast<double>(scene.loc->textListSize() + scene.loc->areaListSize());
}
BENCHMARK(BM_LanguageChange40Fields)->Unit(benchmark::kMillisecond)->Iterations(26 * 12);

// Back and forth between English and one language of another script, as a player trying the picker does:
// the fonts of both stay warm, so this is the fitting alone.
void BM_LanguageChangeFromEnglish(benchmark::State& state) {
  Scene scene;
  const auto other = static_cast<std::size_t>(state.range(0));
  std::vector<double> ms;
  bool toOther = true;
  for (auto _ : state) {
    const std::size_t row = toOther ? other : 0;
    const auto start = std::chrono::steady_clock::now();
    scene.loc->changeLang(row);
    const auto end = std::chrono::steady_clock::now();
    if (toOther) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    toOther = !toOther;
  }
  state.SetLabel(scene.loc->languages()[other].iconLabel);
  state.counters["median_ms"] = percentile(ms, 0.5);
}
// Russian, Chinese, Arabic, Thai, Hindi.
BENCHMARK(BM_LanguageChangeFromEnglish)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Arg(15)
    ->Arg(20)
    ->Arg(23)
    ->Arg(24)
    ->Arg(25);

}  // namespace
