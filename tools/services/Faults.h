#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// What to do wrong on a route: wait, answer with an error status, spoil the body, or cut
// the connection in the middle of the answer.
struct Fault {
  int delayMs = 0;
  int status = 0;  // 0: the route's own status
  bool malformed = false;
  bool drop = false;

  bool any() const { return delayMs > 0 || status != 0 || malformed || drop; }
  std::string describe() const;
};

struct FaultRule {
  std::string route;  // a route id, a group ("consent", "sendData") or "*"
  Fault fault;
};

// "ROUTE:delay=500", "ROUTE:status=500", "ROUTE:malformed", "ROUTE:drop", several joined by
// ',' ("consent:delay=200,status=503"). nullopt with *error for a bad switch.
std::optional<FaultRule> parseFaultRule(std::string_view text, std::string* error);

// The rules that apply to a route id, merged in order (later values win).
Fault faultFor(const std::vector<FaultRule>& rules, std::string_view routeId);

}  // namespace services
