#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace frybloom::app {

// What a run did: the scenes in order with the game time they were entered and spent, and how long frames
// took (wall time of the game's own work: logic and render), per visit, per scene and overall.
class RunReport {
 public:
  void frame(const std::string& label, double gameMs, double wallMs);
  void reached(const std::string& label) { reached_ = label; }
  // Extra facts of the run (the player's result, the storyboard's files ...).
  void note(const std::string& key, const std::string& value) { texts_[key] = value; }
  void note(const std::string& key, std::vector<std::string> values) { lists_[key] = std::move(values); }
  bool write(const std::string& path, double gameSeconds, double wallSeconds) const;

  struct Visit {
    std::string label;
    double enteredMs = 0;
    double gameMs = 0;
    std::vector<double> wall;
  };
  const std::vector<Visit>& visits() const { return visits_; }

 private:
  std::vector<Visit> visits_;
  std::vector<double> wall_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::vector<std::string>> lists_;
  std::string reached_;
  double lastGameMs_ = 0;
};

}  // namespace frybloom::app
