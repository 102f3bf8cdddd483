#pragma once
#include <map>
#include <string>
#include <vector>

namespace frybloom::app {

// What a run did: the scenes in order with the game time they were entered, and how long frames took.
class RunReport {
 public:
  void frame(const std::string& label, double gameMs, double wallMs);
  void reached(const std::string& label) { reached_ = label; }
  bool write(const std::string& path, double gameSeconds, double wallSeconds) const;
  const std::vector<std::pair<std::string, double>>& scenes() const { return scenes_; }

 private:
  struct SceneStats {
    double enteredMs = 0;
    double gameMs = 0;
    std::vector<double> wall;
  };
  std::vector<std::pair<std::string, double>> scenes_;
  std::map<std::string, SceneStats> stats_;
  std::vector<double> wall_;
  std::string current_;
  std::string reached_;
  bool started_ = false;
  double lastGameMs_ = 0;
};

}  // namespace frybloom::app
