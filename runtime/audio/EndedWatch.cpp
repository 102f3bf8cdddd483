/*
 * Keeps at most one callback per channel and runs it from poll() once the player reports that
 * channel as ended; reported channels without a callback are skipped.
 */
#include "runtime/audio/EndedWatch.h"

namespace fry::audio {

void EndedWatch::watch(Channel channel, std::function<void()> onEnded) {
  if (!channel || !onEnded) return;
  callbacks_[channel] = std::move(onEnded);
}

int EndedWatch::poll() {
  int ran = 0;
  for (Channel c : player_.collectEnded()) {
    auto it = callbacks_.find(c);
    if (it == callbacks_.end()) continue;
    // One-shot: stop listening, then act.
    auto fn = std::move(it->second);
    callbacks_.erase(it);
    fn();
    ++ran;
  }
  return ran;
}

}  // namespace fry::audio
