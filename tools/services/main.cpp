// frybloom-services: the consent server and the promotion server of the publisher, served on
// loopback from the content folder, with switches for faults. See content/README.md.
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "runtime/store/Folder.h"
#include "tools/services/Options.h"
#include "tools/services/RequestLog.h"
#include "tools/services/Routes.h"

namespace services {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Half the answer and a tail that no parser takes.
std::string spoil(const std::string& body) { return body.substr(0, body.size() / 2) + "\x01<<malformed>>"; }

class Services {
 public:
  Services(Options options) : options_(std::move(options)), content_(options_.contentDir) {}

  int run() {
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(10000);  // the default closes every fifth request
    // GET and POST are logged by their handler (a form body is read only after routing).
    server_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
      if (req.method != "GET" && req.method != "POST") logRequest(req.method, req.target, "(no route)");
      return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);

    int port = options_.port;
    if (port == 0) {
      port = server_.bind_to_any_port("127.0.0.1");
      if (port <= 0) return fail("cannot bind to a free port on 127.0.0.1");
    } else if (!server_.bind_to_port("127.0.0.1", port)) {
      return fail("cannot bind to 127.0.0.1:" + std::to_string(port));
    }
    base_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    std::fprintf(stderr, "[services] content from %s\n", options_.contentDir.c_str());
    return server_.listen_after_bind() ? 0 : 1;
  }

  int lifelineFd() const { return options_.lifelineFd; }

  void stop() {
    stopping_ = true;
    server_.stop();
  }

 private:
  static int fail(const std::string& why) {
    std::fprintf(stderr, "frybloom-services: %s\n", why.c_str());
    return 1;
  }

  // A delayed answer gives way to a stop, so the program ends at once.
  void delay(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  void answer(const httplib::Request& req, httplib::Response& res) {
    Route route = routeFor(req);
    Fault fault = faultFor(options_.faults, route.id);
    std::string note = route.id.empty() ? "(no route)" : route.id;
    if (fault.any()) note += " fault " + fault.describe();
    if (req.method == "POST") note += " form " + req.body.substr(0, 500);
    logRequest(req.method, req.target, note);

    if (fault.delayMs > 0) delay(fault.delayMs);

    int status = 200;
    std::string body, type = "text/plain; charset=utf-8";
    if (route.id.empty() || !route.notFound.empty()) {
      status = 404;
      body = "frybloom-services: " + route.notFound + "\n";
    } else if (route.contentFile.empty()) {
      body = route.builtinBody;
    } else {
      fry::store::FileRead file = content_.read(route.contentFile);
      if (!file.ok()) {
        status = 404;
        body = "frybloom-services: missing content file " + route.contentFile + " (in " + options_.contentDir + ")\n";
      } else {
        body = std::move(file.bytes);
        type = contentTypeFor(route.contentFile);
        if (isTextContent(route.contentFile)) replaceAll(body, "{{BASE}}", base_);
      }
    }
    if (fault.status != 0) status = fault.status;
    if (fault.malformed) body = spoil(body);
    res.status = status;
    if (fault.drop) {
      // Promise the whole answer, send half of it and hang up.
      auto shared = std::make_shared<std::string>(body.empty() ? std::string("x") : body);
      res.set_content_provider(shared->size(), type, [shared](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0 && shared->size() > 1) sink.write(shared->data(), shared->size() / 2);
        return false;
      });
      return;
    }
    res.set_content(body, type);
  }

  Options options_;
  fry::store::Folder content_;
  std::string base_;
  std::atomic<bool> stopping_{false};
  httplib::Server server_;
};

}  // namespace
}  // namespace services

int main(int argc, char** argv) {
  std::string error;
  auto options = services::parseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "frybloom-services: %s\n%s", error.c_str(), services::usageText());
    return 2;
  }
  if (options->help) {
    std::fputs(services::usageText(), stdout);
    return 0;
  }

  // Stop cleanly on SIGINT and SIGTERM: the signals are taken by one thread only.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  services::Services server(std::move(*options));
  // One waiter for a stop signal and for the lifeline (nothing is written to it: it reads
  // end-of-file or hangs up once the game that started us is gone).
  int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  std::atomic<bool> ran{false};
  std::thread waiter([&] {
    pollfd fds[2] = {{signals, POLLIN, 0}, {server.lifelineFd(), POLLIN, 0}};
    while (poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    // A stop that comes before the server listens would be lost (a game killed while we start):
    // ask again until the server has ended.
    while (!ran) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  int rc = server.run();
  ran = true;
  if (rc != 0) {
    // The waiter is still waiting: wake it so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
  }
  waiter.join();
  close(signals);
  return rc;
}
