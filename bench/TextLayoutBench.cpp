// Text costs that the fitting loop and link placement pay. Not a test: numbers for the report.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/text/TextField.h"
#include "runtime/text/TextLayout.h"

namespace {

using fry::text::TextFormat;
using fry::text::TextLayout;

TextLayout makeField(double size) {
  TextLayout field;
  TextFormat f;
  f.size = size;
  f.bold = true;
  f.align = fry::text::Align::Center;
  field.setDefaultFormat(f);
  field.setSize(260, 90);
  return field;
}

// A changed text of 20 characters, laid out and measured.
void BM_LayoutAndMeasure20Chars(benchmark::State& state) {
  TextLayout field = makeField(30);
  const std::string texts[2] = {"Tap here to resume!!", "Tap here to resume??"};
  int k = 0;
  for (auto _ : state) {
    field.setText(texts[k ^= 1]);
    benchmark::DoNotOptimize(field.textWidth());
    benchmark::DoNotOptimize(field.textHeight());
  }
}
BENCHMARK(BM_LayoutAndMeasure20Chars);

// Measuring again without a change: the cached layout.
void BM_MeasureUnchanged(benchmark::State& state) {
  TextLayout field = makeField(30);
  field.setText("Tap here to resume!!");
  for (auto _ : state) {
    field.setText("Tap here to resume!!");
    benchmark::DoNotOptimize(field.textWidth());
  }
}
BENCHMARK(BM_MeasureUnchanged);

// One character box after a change (the first box builds all boxes of the layout).
void BM_CharBoxAfterChange(benchmark::State& state) {
  TextLayout field = makeField(30);
  const std::string texts[2] = {"Tap here to resume!!", "Tap here to resume??"};
  int k = 0;
  for (auto _ : state) {
    field.setText(texts[k ^= 1]);
    field.textWidth();
    benchmark::DoNotOptimize(field.charBoundaries(9));
  }
}
BENCHMARK(BM_CharBoxAfterChange);

// Further boxes of the same layout.
void BM_CharBoxCached(benchmark::State& state) {
  TextLayout field = makeField(30);
  field.setText("Tap here to resume!!");
  field.charBoundaries(0);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(field.charBoundaries(i++ % 20));
}
BENCHMARK(BM_CharBoxCached);

// The dictionary's fitting of a 51-character text into a 260 x 90 field with at most 2 lines, from
// size 41 down: each attempt rebuilds the text one character at a time, measuring after each, and
// breaks at the last space when the line overflows.
int breakIntoLines(TextLayout& field, const std::string& text) {
  field.setText(text);
  if (field.textWidth() <= field.width()) return 1;
  std::string built;
  int lines = 1;
  for (char c : text) {
    built += c;
    field.setText(built);
    if (field.textWidth() > field.width()) {
      ++lines;
      if (auto space = built.rfind(' '); space != std::string::npos) built[space] = '\n';
      else built.back() = '\n', lines += 1000;
    }
  }
  field.setText(built);
  return lines;
}

void BM_FittingLoop(benchmark::State& state) {
  const std::string text = "do you want to leave the game and lose your donuts?";
  int attempts = 0;
  for (auto _ : state) {
    TextLayout field = makeField(40);
    double size = 41;
    int lines = 10000;
    attempts = 0;
    while (lines > 2 || field.textHeight() + 5 > field.height() || field.textWidth() + 5 > field.width()) {
      field.setText(text);
      if (++attempts > 100) break;
      TextFormat f;
      f.size = --size;
      field.setDefaultFormat(f);
      lines = breakIntoLines(field, text);
    }
    benchmark::DoNotOptimize(field.numLines());
  }
  state.counters["attempts"] = attempts;
}
BENCHMARK(BM_FittingLoop)->Unit(benchmark::kMicrosecond);

// The same through the node: a field on no stage, set and measured.
void BM_TextFieldSetAndMeasure20Chars(benchmark::State& state) {
  auto field = fry::make<fry::TextField>();
  TextFormat f;
  f.size = 30;
  f.bold = true;
  field->setDefaultTextFormat(f);
  field->setSize(260, 90);
  const std::string texts[2] = {"Tap here to resume!!", "Tap here to resume??"};
  int k = 0;
  for (auto _ : state) {
    field->setText(texts[k ^= 1]);
    benchmark::DoNotOptimize(field->textWidth());
    benchmark::DoNotOptimize(field->textHeight());
  }
}
BENCHMARK(BM_TextFieldSetAndMeasure20Chars);

void BM_TextFieldCharBoundaries(benchmark::State& state) {
  auto field = fry::make<fry::TextField>();
  field->setText("Tap here to resume!!");
  field->getCharBoundaries(0);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(field->getCharBoundaries(i++ % 20));
}
BENCHMARK(BM_TextFieldCharBoundaries);

}  // namespace
