#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/promo/PromoServices.h"
#include "runtime/base/Handle.h"
#include "runtime/net/HttpClient.h"

namespace frybloom {

// The promotion's requests through an HTTP client, each with a handle its caller keeps: dropping the
// handle guarantees the answer is never handed on, and the transfer is stopped when the next request
// starts. The client must outlive this. Use on the UI thread.
class PromoHttp {
 public:
  explicit PromoHttp(fry::net::HttpClient& client) : client_(client) {}
  PromoHttp(const PromoHttp&) = delete;
  PromoHttp& operator=(const PromoHttp&) = delete;

  fry::Handle get(const std::string& url, PromoServices::Done done);
  fry::Handle post(const std::string& url, const fry::net::FormFields& fields, PromoServices::Done done);
  // Transfers still on the way, answered or not yet stopped.
  std::size_t inFlight() const;

 private:
  struct Request {
    std::shared_ptr<fry::Cancellable> kept;  // what the caller's handle calls off
    fry::net::RequestHandle transfer;
  };
  static fry::net::HttpCompletion deliverTo(std::weak_ptr<fry::Cancellable> kept, PromoServices::Done done);
  void dropStopped();

  fry::net::HttpClient& client_;
  std::vector<Request> requests_;
};

}  // namespace frybloom
