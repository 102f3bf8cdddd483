/*
 * Collects frame times while the game runs and turns them into one JSON object at the end. frame()
 * groups consecutive frames of one label into a visit; write() sums the visits by label and gives
 * percentiles per visit, per scene and overall. Game times must not go backwards, since a visit's
 * length is built from their differences.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace frybloom::app {
namespace {
nlohmann::json percentiles(std::vector<double> v) {
  if (v.empty()) return {{"p50", nullptr}, {"p99", nullptr}, {"max", nullptr}};
  std::sort(v.begin(), v.end());
  // Nearest rank on the sorted copy: with 10 values p50 is ceil(5) - 1, index 4, and p99 is
  // ceil(9.9) - 1, index 9. An empty list has to be turned away before this.
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(q * v.size())) - 1)]; };
  auto r3 = [](double x) { return std::round(x * 1000) / 1000; };
  return {{"p50", r3(at(0.5))}, {"p99", r3(at(0.99))}, {"max", r3(v.back())}};
}
}  // namespace

void RunReport::frame(const std::string& label, double gameMs, double wallMs) {
  if (visits_.empty() || visits_.back().label != label) visits_.push_back({label, gameMs, 0, {}});
  Visit& v = visits_.back();
  // The step since the previous frame counts for the label shown now, so the visits together add
  // up to the last game time.
  v.gameMs += gameMs - lastGameMs_;
  lastGameMs_ = gameMs;
  v.wall.push_back(wallMs);
  wall_.push_back(wallMs);
}

bool RunReport::write(const std::string& path, double gameSeconds, double wallSeconds) const {
  nlohmann::json j;
  j["reached"] = reached_.empty() ? nlohmann::json(nullptr) : nlohmann::json(reached_);
  j["scenes"] = nlohmann::json::array();
  struct Total {
    int visits = 0;
    double gameMs = 0;
    std::vector<double> wall;
  };
  std::vector<std::string> order;
  std::map<std::string, Total> totals;
  for (const auto& v : visits_) {
    j["scenes"].push_back({{"label", v.label},
                           {"at_ms", std::round(v.enteredMs)},
                           {"game_ms", std::round(v.gameMs)},
                           {"frames", v.wall.size()},
                           {"frame_ms", percentiles(v.wall)}});
    // The map sorts by label; this list keeps the scenes in the order they first appeared.
    if (!totals.count(v.label)) order.push_back(v.label);
    Total& t = totals[v.label];
    ++t.visits;
    t.gameMs += v.gameMs;
    t.wall.insert(t.wall.end(), v.wall.begin(), v.wall.end());
  }
  j["per_scene"] = nlohmann::json::array();
  for (const auto& label : order) {
    const Total& t = totals[label];
    j["per_scene"].push_back({{"label", label},
                              {"visits", t.visits},
                              {"game_ms", std::round(t.gameMs)},
                              {"frames", t.wall.size()},
                              {"frame_ms", percentiles(t.wall)}});
  }
  j["frames"] = wall_.size();
  j["game_seconds"] = std::round(gameSeconds * 1000) / 1000;
  j["wall_seconds"] = std::round(wallSeconds * 1000) / 1000;
  j["frame_ms"] = percentiles(wall_);
  // Notes go in last, so one that shares a key with a figure above replaces it.
  for (const auto& [key, text] : texts_) j[key] = text;
  for (const auto& [key, values] : lists_) j[key] = values;
  std::ofstream out(path);
  out << j.dump(2) << "\n";
  return bool(out);
}

}  // namespace frybloom::app
