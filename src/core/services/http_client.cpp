// libcurl behind the host's small HTTP client interface.
#include "services/http_client.hpp"

#include <algorithm>
#include <cctype>

#include "services/curl_library.hpp"

namespace vantoro::services::http {
namespace {

// A body beyond this is a broken or hostile server, never an answer we need whole.
constexpr size_t kMaxBody = 32u * 1024u * 1024u;

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Header field characters: visible ASCII, space and tab (and UTF-8 bytes); never CR, LF, NUL or DEL.
bool safe_header_value(std::string_view v) {
  for (unsigned char c : v)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

bool safe_header_name(std::string_view n) {
  if (n.empty()) return false;
  for (unsigned char c : n)
    if (c <= 0x20 || c >= 0x7F || c == ':') return false;
  return true;
}

std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

struct Transfer {
  Response response;
  bool headers_complete = false;
  bool body_too_large = false;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line: an interim (1xx) or redirected response starts over.
    t->response.headers.clear();
    t->headers_complete = false;
    return n;
  }
  std::string_view trimmed = trim_ows(line);
  if (trimmed.empty()) {
    t->headers_complete = true;
    return n;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  t->response.headers.push_back(
      {std::string(line.substr(0, colon)), std::string(trim_ows(line.substr(colon + 1)))});
  return n;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > kMaxBody) {
    t->body_too_large = true;
    return 0;  // makes libcurl stop the transfer
  }
  t->response.body.append(data, n);
  return n;
}

// libcurl calls this about once a second even while nothing arrives; non-zero ends the transfer.
int on_progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

struct HeaderList {
  const CurlLibrary& lib;
  curl_slist* list = nullptr;
  ~HeaderList() { lib.slist_free_all(list); }
  bool add(const std::string& line) {
    curl_slist* next = lib.slist_append(list, line.c_str());
    if (!next) return false;
    list = next;
    return true;
  }
};

}  // namespace

struct Client::Impl {
  const CurlLibrary* lib = nullptr;
  CURL* curl = nullptr;
  ClientOptions options;
  ~Impl() {
    if (curl) lib->easy_cleanup(curl);
  }
};

std::optional<std::string> Response::header(std::string_view name) const {
  for (const auto& h : headers)
    if (iequals(h.name, name)) return h.value;
  return std::nullopt;
}

Client::Client(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Client::Client(Client&&) noexcept = default;
Client& Client::operator=(Client&&) noexcept = default;
Client::~Client() = default;

Result<Client> Client::create(const ClientOptions& options) {
  auto loaded = curl_library();
  if (!loaded) return loaded.error();
  const CurlLibrary& lib = *loaded.value();
  auto impl = std::make_unique<Impl>();
  impl->lib = &lib;
  impl->options = options;
  impl->curl = lib.easy_init();
  if (!impl->curl) return HostError::msg("http client: could not create a transfer handle");
  CURL* c = impl->curl;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption opt, auto value) {
    if (rc == CURLE_OK) rc = lib.easy_setopt(c, opt, value);
  };
  set(CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name-lookup time limits
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, 10L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<long long>(1, options.connect_timeout.count())));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, options.timeout.count())));
  if (options.cancel) {
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &on_progress);
    set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(options.cancel)));
  }
  if (rc != CURLE_OK) return HostError::msg(std::string("http client: client setup failed: ") + lib.easy_strerror(rc));
  return Client(std::move(impl));
}

Result<Response> Client::send(const Request& request) {
  const CurlLibrary& lib = *impl_->lib;
  // Refused before sending: a pasted key or token with a line break must not add headers.
  HeaderList headers{lib};
  for (const auto& h : request.headers) {
    if (!safe_header_name(h.name)) return HostError::msg("invalid header name `" + h.name + "`");
    if (!safe_header_value(h.value)) return HostError::msg("invalid header value for `" + h.name + "`");
    if (!headers.add(h.name + ": " + h.value)) return HostError::msg("out of memory building headers");
  }
  // No "Expect: 100-continue" round trip on larger bodies.
  if (!headers.add("Expect:")) return HostError::msg("out of memory building headers");

  if (impl_->options.cancel && impl_->options.cancel->load()) return HostError::msg("cancelled: the app is closing");

  CURL* c = impl_->curl;
  Transfer transfer;
  char errbuf[CURL_ERROR_SIZE] = {0};
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption opt, auto value) {
    if (rc == CURLE_OK) rc = lib.easy_setopt(c, opt, value);
  };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_ERRORBUFFER, errbuf);
  set(CURLOPT_HTTPHEADER, headers.list);
  set(CURLOPT_HEADERFUNCTION, &on_header);
  set(CURLOPT_HEADERDATA, &transfer);
  set(CURLOPT_WRITEFUNCTION, &on_body);
  set(CURLOPT_WRITEDATA, &transfer);
  if (request.method == "POST") {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  } else if (request.method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    return HostError::msg("unsupported method " + request.method);
  }
  if (rc != CURLE_OK) return HostError::msg(std::string("request setup failed: ") + lib.easy_strerror(rc));

  rc = lib.easy_perform(c);
  // The handle must not keep pointers into this frame.
  lib.easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
  lib.easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);

  long status = 0;
  lib.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  transfer.response.status = status;
  if (rc == CURLE_OK) return std::move(transfer.response);

  std::string message = errbuf[0] ? std::string(errbuf) : std::string(lib.easy_strerror(rc));
  if (transfer.body_too_large) message = "response body larger than 32 MiB";
  if (rc == CURLE_ABORTED_BY_CALLBACK) message = "cancelled: the app is closing";
  if (transfer.headers_complete && status >= 200) {
    transfer.response.body_error = message;
    return std::move(transfer.response);
  }
  return HostError::msg(message);
}

std::string join_url(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + std::string(path);
}

std::string status_text(long status) {
  struct Phrase {
    long code;
    const char* text;
  };
  static constexpr Phrase kPhrases[] = {
      {100, "Continue"},
      {101, "Switching Protocols"},
      {102, "Processing"},
      {103, "Early Hints"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {207, "Multi-Status"},
      {208, "Already Reported"},
      {226, "IM Used"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {305, "Use Proxy"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Precondition Failed"},
      {413, "Payload Too Large"},
      {414, "URI Too Long"},
      {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"},
      {417, "Expectation Failed"},
      {418, "I'm a teapot"},
      {421, "Misdirected Request"},
      {422, "Unprocessable Entity"},
      {423, "Locked"},
      {424, "Failed Dependency"},
      {426, "Upgrade Required"},
      {428, "Precondition Required"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
      {506, "Variant Also Negotiates"},
      {507, "Insufficient Storage"},
      {508, "Loop Detected"},
      {510, "Not Extended"},
      {511, "Network Authentication Required"},
  };
  for (const auto& p : kPhrases)
    if (p.code == status) return std::to_string(status) + " " + p.text;
  return std::to_string(status) + " <unknown status code>";
}

}  // namespace vantoro::services::http
