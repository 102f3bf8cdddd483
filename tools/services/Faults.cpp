/*
 * Reads --fault switches into rules and merges the rules that cover a route into the one Fault a
 * request gets. parseFaultRule handles one switch and checks the ranges of its numbers; faultFor
 * works on the finished list, whose order decides which delay and status win.
 */
#include "tools/services/Faults.h"

#include <charconv>

namespace services {
namespace {

bool toInt(std::string_view text, int& out, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end test refuses trailing text such as "500ms", and out stays untouched on failure.
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "consent" covers "consent/script" and "consent/report"; "*" covers everything.
bool covers(std::string_view rule, std::string_view route) {
  if (rule == "*" || rule == route) return true;
  return route.size() > rule.size() && route.substr(0, rule.size()) == rule && route[rule.size()] == '/';
}

}  // namespace

std::string Fault::describe() const {
  std::string out;
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : ",") + s; };
  if (delayMs > 0) add("delay=" + std::to_string(delayMs));
  if (status != 0) add("status=" + std::to_string(status));
  if (malformed) add("malformed");
  if (drop) add("drop");
  return out;
}

std::optional<FaultRule> parseFaultRule(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<FaultRule> {
    if (error) *error = "bad --fault \"" + std::string(text) + "\": " + why;
    return std::nullopt;
  };
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return fail("expected ROUTE:FAULTS");
  FaultRule rule;
  rule.route = std::string(text.substr(0, colon));
  std::string_view faults = text.substr(colon + 1);
  if (faults.empty()) return fail("no fault given");
  // Each round takes one fault up to the next comma. A comma at the very end is accepted, while
  // "drop,,malformed" fails on the empty fault in the middle.
  while (!faults.empty()) {
    std::size_t comma = faults.find(',');
    std::string_view one = faults.substr(0, comma);
    faults = comma == std::string_view::npos ? std::string_view() : faults.substr(comma + 1);
    if (one == "malformed") {
      rule.fault.malformed = true;
    } else if (one == "drop") {
      rule.fault.drop = true;
    } else if (one.rfind("delay=", 0) == 0) {
      if (!toInt(one.substr(6), rule.fault.delayMs, 0, 600000)) return fail("delay takes milliseconds");
    } else if (one.rfind("status=", 0) == 0) {
      if (!toInt(one.substr(7), rule.fault.status, 100, 599)) return fail("status takes an HTTP status");
    } else {
      return fail("unknown fault \"" + std::string(one) + "\" (delay=MS, status=CODE, malformed, drop)");
    }
  }
  return rule;
}

// An unknown request has an empty route id, which of the parsed rules only "*" covers.
Fault faultFor(const std::vector<FaultRule>& rules, std::string_view routeId) {
  Fault f;
  for (const auto& r : rules) {
    if (!covers(r.route, routeId)) continue;
    // Zero means not set, so a later rule replaces only what it names: "*:delay=100,status=503"
    // and then "consent:delay=200" give consent/script a delay of 200 and status 503. malformed
    // and drop stay on once a rule sets them.
    if (r.fault.delayMs) f.delayMs = r.fault.delayMs;
    if (r.fault.status) f.status = r.fault.status;
    f.malformed = f.malformed || r.fault.malformed;
    f.drop = f.drop || r.fault.drop;
  }
  return f;
}

}  // namespace services
