/*
 * Sends the promotion's GET and POST requests, each tied to a shared cancel flag that the
 * completion checks before it hands the answer on, and clears out cancelled or finished transfers
 * before each new request.
 */
#include "game/promo/PromoHttp.h"

#include <algorithm>

namespace frybloom {

fry::net::HttpCompletion PromoHttp::deliverTo(std::weak_ptr<fry::Cancellable> kept, PromoServices::Done done) {
  return [kept = std::move(kept), done = std::move(done)](fry::net::HttpAnswer a) {
    auto k = kept.lock();
    if (!k || k->cancelled) return;
    // Set before done runs, so nothing can pass the check above a second time.
    k->cancelled = true;  // answered: the caller's handle no longer reports it active
    done(a.ok(), std::move(a.body));
  };
}

// Transfers whose callers let go are stopped here rather than left to finish for nobody.
void PromoHttp::dropStopped() {
  // An entry stays until its transfer stops pending; its share of the flag keeps the completion's
  // weak pointer valid.
  std::erase_if(requests_, [](Request& r) {
    if (r.kept->cancelled) r.transfer.cancel();
    return !r.transfer.pending();
  });
}

fry::Handle PromoHttp::get(const std::string& url, PromoServices::Done done) {
  dropStopped();
  auto kept = std::make_shared<fry::Cancellable>();
  requests_.push_back({kept, client_.get(url, deliverTo(kept, std::move(done)))});
  return fry::Handle(kept);
}

fry::Handle PromoHttp::post(const std::string& url, const fry::net::FormFields& fields, PromoServices::Done done) {
  dropStopped();
  auto kept = std::make_shared<fry::Cancellable>();
  requests_.push_back({kept, client_.post(url, fields, deliverTo(kept, std::move(done)))});
  return fry::Handle(kept);
}

std::size_t PromoHttp::inFlight() const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const Request& r) { return r.transfer.pending(); }));
}

}  // namespace frybloom
