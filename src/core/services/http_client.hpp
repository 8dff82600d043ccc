// The one HTTP client layer of the host's outbound calls: libcurl (its GnuTLS build where present),
// verification on, one client per call, no retries.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"

namespace vantoro::services::http {

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<Header> headers;
  std::string body;  // sent only with POST
};

struct Response {
  long status = 0;
  std::vector<Header> headers;  // of the final response, names as the server wrote them
  std::string body;
  // Set when the transfer broke off after the status and headers had arrived.
  std::optional<std::string> body_error;

  // First header of that name, compared without case.
  std::optional<std::string> header(std::string_view name) const;
};

struct ClientOptions {
  // Every call is bounded: a server that accepts and never answers must not hold a worker forever.
  std::chrono::milliseconds connect_timeout{std::chrono::seconds(10)};
  std::chrono::milliseconds timeout{std::chrono::seconds(60)};  // the whole transfer
  // When set and true, the transfer gives up within about a second (the program is stopping).
  const std::atomic<bool>* cancel = nullptr;
  // Only for calls that carry no credentials: a redirect would hand custom headers to another host.
  bool follow_redirects = false;
};

class Client {
 public:
  // Fails with "http client: …".
  static Result<Client> create(const ClientOptions& options = {});

  Client(Client&&) noexcept;
  Client& operator=(Client&&) noexcept;
  ~Client();

  // One request on this client's own handle. Header names and values with control
  // characters (CR, LF, NUL, ...) are refused before anything is sent. Fails when no response
  // arrived (connection, TLS, time limit, refused header), with a text for the caller's prefix;
  // a body that broke off after the headers is a response with `body_error`.
  Result<Response> send(const Request& request);

 private:
  struct Impl;
  explicit Client(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// `base` without its trailing slashes, then `path` ("/user").
std::string join_url(std::string_view base, std::string_view path);

// "404 Not Found"; a code without a standard reason phrase reads "599 <unknown status code>".
std::string status_text(long status);

}  // namespace vantoro::services::http
