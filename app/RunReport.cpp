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
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(q * v.size())) - 1)]; };
  auto r3 = [](double x) { return std::round(x * 1000) / 1000; };
  return {{"p50", r3(at(0.5))}, {"p99", r3(at(0.99))}, {"max", r3(v.back())}};
}
}  // namespace

void RunReport::frame(const std::string& label, double gameMs, double wallMs) {
  if (!started_ || label != current_) {
    started_ = true;
    current_ = label;
    scenes_.emplace_back(label, gameMs);
    auto& s = stats_[label];
    if (s.wall.empty()) s.enteredMs = gameMs;
  }
  auto& s = stats_[label];
  s.gameMs += gameMs - lastGameMs_;
  lastGameMs_ = gameMs;
  s.wall.push_back(wallMs);
  wall_.push_back(wallMs);
}

bool RunReport::write(const std::string& path, double gameSeconds, double wallSeconds) const {
  nlohmann::json j;
  j["reached"] = reached_.empty() ? nlohmann::json(nullptr) : nlohmann::json(reached_);
  j["scenes"] = nlohmann::json::array();
  for (const auto& [label, at] : scenes_) {
    auto it = stats_.find(label);
    nlohmann::json s{{"label", label}, {"at_ms", std::round(at)}};
    if (it != stats_.end()) {
      s["game_ms"] = std::round(it->second.gameMs);
      s["frame_ms"] = percentiles(it->second.wall);
    }
    j["scenes"].push_back(s);
  }
  j["frames"] = wall_.size();
  j["game_seconds"] = std::round(gameSeconds * 1000) / 1000;
  j["wall_seconds"] = std::round(wallSeconds * 1000) / 1000;
  j["frame_ms"] = percentiles(wall_);
  std::ofstream out(path);
  out << j.dump(2) << "\n";
  return bool(out);
}

}  // namespace frybloom::app
