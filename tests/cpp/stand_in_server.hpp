// A stand-in HTTP server on 127.0.0.1 (random port) for tests of the host's outbound calls.
// Canned routes record what they receive; other routes are plain cpp-httplib handlers.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantoro::testing {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> headers;  // names lower-cased
  std::string body;

  std::string header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
  }
  size_t header_count(const std::string& lower_name) const { return headers.count(lower_name); }
};

// What a canned route answers; changeable between calls.
struct CannedReply {
  CannedReply(int status = 200, std::string body = {}, std::string content_type = "application/json",
              std::vector<std::pair<std::string, std::string>> headers = {})
      : status(status), body(std::move(body)), content_type(std::move(content_type)), headers(std::move(headers)) {}
  int status;
  std::string body;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
};

class StandInServer {
 public:
  StandInServer() {
    // Counts every arrival, whatever the route, before the body is read.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      {
        std::lock_guard lk(mu_);
        ++arrivals_;
      }
      cv_.notify_all();
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("stand-in server could not bind 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~StandInServer() {
    server_.stop();
    thread_.join();
  }

  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // GET and POST on `path` are recorded and answer the reply last given to set_reply().
  void canned(const std::string& path) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      CannedReply r;
      {
        std::lock_guard lk(mu_);
        requests_.push_back(record(req));
        r = reply_;
      }
      res.status = r.status;
      for (const auto& [name, value] : r.headers) res.set_header(name, value);
      res.set_content(r.body, r.content_type);
    };
    server_.Get(path, handler);
    server_.Post(path, handler);
  }
  void set_reply(CannedReply r) {
    std::lock_guard lk(mu_);
    reply_ = std::move(r);
  }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard lk(mu_);
    return requests_;
  }
  // Requests that reached the server on any route.
  size_t request_count() const {
    std::lock_guard lk(mu_);
    return arrivals_;
  }
  // The last request answered by a canned route.
  RecordedRequest last_request() const {
    std::lock_guard lk(mu_);
    if (requests_.empty()) throw std::runtime_error("the stand-in received no request");
    return requests_.back();
  }
  // Waits until at least `n` requests have arrived; false after `limit`.
  bool wait_for_requests(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, limit, [&] { return arrivals_ >= n; });
  }

 private:
  static RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r{req.method, req.path, {}, req.body};
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      r.headers.emplace(lower, value);
    }
    return r;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  std::vector<RecordedRequest> requests_;
  size_t arrivals_ = 0;
  CannedReply reply_;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
inline int closed_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("could not reserve a loopback port");
  ::close(fd);  // never listened on, so connecting is refused
  return ntohs(addr.sin_port);
}

}  // namespace vantoro::testing
