#pragma once
#include <memory>

namespace fry::net {
class HttpClient;
}

namespace frybloom {

// The shell's one HTTP client (one worker thread for the whole game), its completions posted to the
// current runtime's main queue. Made on first use; a new runtime gets a new client.
std::shared_ptr<fry::net::HttpClient> shellHttpClient();

}  // namespace frybloom
