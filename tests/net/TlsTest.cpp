// Certificate checks against a throwaway TLS server (openssl s_server with a self-signed
// certificate). Skipped where the openssl program is missing.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "runtime/net/HttpClient.h"
#include "tests/net/TestQueue.h"

extern char** environ;

namespace fry::net {
namespace {

namespace fs = std::filesystem;

// Runs a program looked up on PATH and returns its exit status, or -1 if it can't be started or is
// ended by a signal. With `background` set it returns 0 as soon as the program has started, and
// the caller must then kill and reap the pid. `args` is taken by value because spawn wants
// writable strings that stay alive during the call.
int run(std::vector<std::string> args, int* stdoutPipe = nullptr, pid_t* background = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // -1 means no pipe was made, which the close after the spawn relies on.
  int out[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (stdoutPipe && pipe(out) == 0) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or a read on the pipe would never see end of
  // file after the child exits.
  if (out[1] >= 0) close(out[1]);
  if (rc != 0) return -1;
  if (stdoutPipe) *stdoutPipe = out[0];
  if (background) {
    *background = pid;
    return 0;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binding to port 0 makes the kernel pick an unused port, which getsockname reads back. The socket
// is closed so that the server can bind the same number.
int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

class TlsTest : public ::testing::Test {
 protected:
  // A server whose certificate names `host`.
  void startServer(const std::string& host) {
    // mkdtemp replaces the X's in place, so the pattern needs its own writable string.
    std::string pattern = (fs::temp_directory_path() / "fry-tls-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    cert_ = (dir_ / "cert.pem").string();
    std::string key = (dir_ / "key.pem").string();
    std::string san = host == "127.0.0.1" ? "subjectAltName=IP:127.0.0.1" : "subjectAltName=DNS:" + host;
    int rc = run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-keyout", key, "-out", cert_, "-subj", "/CN=" + host, "-addext", san, "-days", "2"});
    // Skipping, like a failed ASSERT, only returns from this helper, so each test has to ask
    // IsSkipped() before it goes on.
    if (rc != 0) GTEST_SKIP() << "openssl not available";
    port_ = freePort();
    int out = -1;
    ASSERT_EQ(run({"openssl", "s_server", "-www", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert", cert_,
                   "-key", key},
                  &out, &server_),
              0);
    std::string seen;
    // The server is ready once it prints ACCEPT. Up to 50 polls of 100 ms give a silent server
    // about 5 seconds, and the text is gathered because the word may be split over two reads.
    for (int i = 0; i < 50 && seen.find("ACCEPT") == std::string::npos; ++i) {
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      ssize_t n = read(out, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
    }
    close(out);
    ASSERT_NE(seen.find("ACCEPT"), std::string::npos) << "TLS server did not start";
  }

  void TearDown() override {
    // After a skip `server_` is still -1, and kill with -1 would signal every process this user
    // may signal.
    if (server_ > 0) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The answer is posted to `queue_` and its closure runs on this thread inside runUntil, so `got`
  // needs no lock. A timeout fails the expectation and gives back a default answer.
  HttpAnswer fetch(HttpSettings settings) {
    HttpClient client(queue_.poster(), settings);
    std::optional<HttpAnswer> got;
    RequestHandle h = client.get("https://127.0.0.1:" + std::to_string(port_) + "/", [&](HttpAnswer a) { got = a; });
    EXPECT_TRUE(queue_.runUntil([&] { return got.has_value(); }));
    return got.value_or(HttpAnswer{});
  }

  fs::path dir_;
  std::string cert_;
  int port_ = 0;
  pid_t server_ = -1;
  test::TestQueue queue_;
};

TEST_F(TlsTest, UntrustedCertificateIsRefused) {
  startServer("127.0.0.1");
  if (IsSkipped()) return;
  // The address matches here, so the missing trust in a self-signed certificate is the one reason
  // to refuse.
  HttpAnswer a = fetch({});
  EXPECT_EQ(a.outcome, HttpOutcome::Tls) << a.error;
}

TEST_F(TlsTest, TrustedCertificateIsTaken) {
  startServer("127.0.0.1");
  if (IsSkipped()) return;
  HttpSettings s;
  // A self-signed certificate is its own issuer, so the same file serves as the CA list.
  s.caFile = cert_;
  HttpAnswer a = fetch(s);
  EXPECT_TRUE(a.ok()) << a.error;
}

TEST_F(TlsTest, CertificateForAnotherHostIsRefused) {
  startServer("other.example");
  if (IsSkipped()) return;
  HttpSettings s;
  // Trust is given this time, so only the name is wrong: the certificate says other.example and
  // the request goes to 127.0.0.1.
  s.caFile = cert_;
  HttpAnswer a = fetch(s);
  EXPECT_EQ(a.outcome, HttpOutcome::Tls) << a.error;
}

}  // namespace
}  // namespace fry::net
