#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace fry::net {

// Hands a closure to the UI thread (the runtime passes its main-queue poster). Called from
// the HTTP worker thread, so it must be thread-safe.
using PostToMain = std::function<void(std::function<void()>)>;

enum class HttpOutcome {
  Ok,           // 2xx answer
  HttpStatus,   // the server answered with another status; body kept
  TimedOut,     // the whole request took longer than the time-out
  TooLarge,     // the answer passed the size limit
  Network,      // no connection, connection dropped, nothing or part of an answer
  Tls,          // TLS failed: handshake or certificate check
  Refused,      // not an http or https address, or not a well-formed one
  Failed,       // anything else
};

const char* toString(HttpOutcome outcome);

struct HttpAnswer {
  HttpOutcome outcome = HttpOutcome::Failed;
  int status = 0;     // HTTP status when an answer came, else 0
  std::string body;   // the answer's bytes (text or picture)
  std::string error;  // readable reason when not ok
  bool ok() const { return outcome == HttpOutcome::Ok; }
};

// Requests of every client that have not yet answered or been cancelled (a headless run keeps
// its clock with the wall clock while there are any).
std::size_t requestsInFlight();

// One readable line for a log: "HTTP status 500", "timed out: ...".
std::string describe(const HttpAnswer& answer);

using HttpCompletion = std::function<void(HttpAnswer answer)>;

struct HttpSettings {
  std::chrono::milliseconds timeout{15000};         // whole request
  std::chrono::milliseconds connectTimeout{10000};  // connection set-up within it
  std::size_t maxAnswerBytes = 8u << 20;
  int maxRedirects = 5;
  // Redirects are followed only to the scheme, host and port of the address asked for: a
  // server's answer must not send a request (and what its address carries) to another host.
  bool redirectsToSameOriginOnly = true;
  std::string userAgent = "Frybloom/1.0";
  // Trusted certificates (PEM file) in place of the system's, for a test server; empty: the
  // system's. Certificate and host-name checks cannot be turned off.
  std::string caFile;
};

}  // namespace fry::net
