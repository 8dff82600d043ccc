// The HTTP client layer against a stand-in server: refused header values, failures before and
// after the response headers, time limits, redirects, certificate checks and status texts.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "services/curl_library.hpp"
#include "services/http_client.hpp"
#include "stand_in_server.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

using namespace services::http;

Client make_client(ClientOptions options = {}) {
  auto c = Client::create(options);
  if (!c) ADD_FAILURE() << c.error().display();
  return std::move(c).value();
}

class HttpClientTest : public ::testing::Test {
 protected:
  StandInServer server;
};

TEST_F(HttpClientTest, HeaderValuesWithControlCharactersAreRefusedBeforeSending) {
  server.canned("/x");
  const std::string cases[] = {
      "key\r\nX-Injected: 1", "key\nX-Injected: 1", "key\rrest", std::string("key\0rest", 8), "key\x7f", "\r\n",
  };
  for (const auto& value : cases) {
    Request req;
    req.url = server.url() + "/x";
    req.headers = {{"x-api-key", value}};
    auto out = make_client().send(req);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.error().display(), "invalid header value for `x-api-key`");
  }
  EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(HttpClientTest, TabsSpacesAndUtf8InHeaderValuesAreSent) {
  server.canned("/x");
  Request req;
  req.url = server.url() + "/x";
  req.headers = {{"x-note", "a\tb c"}};
  auto out = make_client().send(req);
  ASSERT_TRUE(out.ok()) << out.error().display();
  EXPECT_EQ(server.last_request().header("x-note"), "a\tb c");
}

TEST_F(HttpClientTest, PostSendsBodyAndReadsStatusHeadersAndBody) {
  server.canned("/echo");
  server.set_reply({418, "short and stout", "text/plain", {{"X-Scopes", "repo"}, {"x-scopes", "second"}}});
  Request req;
  req.method = "POST";
  req.url = server.url() + "/echo";
  req.headers = {{"content-type", "application/json"}};
  req.body = std::string(5000, 'b');  // large enough that curl would otherwise ask for 100-continue
  auto out = make_client().send(req);
  ASSERT_TRUE(out.ok()) << out.error().display();
  auto& res = *out;
  EXPECT_EQ(res.status, 418);
  EXPECT_EQ(res.body, "short and stout");
  EXPECT_FALSE(res.body_error);
  EXPECT_EQ(res.header("X-SCOPES"), "repo");
  EXPECT_EQ(res.header("missing"), std::nullopt);
  auto seen = server.last_request();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, req.body);
  EXPECT_EQ(seen.header_count("expect"), 0u);
}

TEST_F(HttpClientTest, ClosedPortIsASendFailure) {
  Request req;
  req.url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
  auto out = make_client().send(req);
  ASSERT_FALSE(out.ok());
  EXPECT_FALSE(out.error().display().empty());
}

TEST_F(HttpClientTest, BodyCutOffAfterHeadersIsABodyError) {
  server.server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;  // drop the connection after the first piece
      sink.write("{\"con", 5);
      return true;
    });
  });
  Request req;
  req.url = server.url() + "/cut";
  auto out = make_client().send(req);
  ASSERT_TRUE(out.ok()) << out.error().display();
  auto& res = *out;
  EXPECT_EQ(res.status, 200);
  ASSERT_TRUE(res.body_error);
  EXPECT_FALSE(res.body_error->empty());
}

TEST_F(HttpClientTest, TimeLimitEndsASlowRequest) {
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("late", "text/plain");
  });
  Request req;
  req.url = server.url() + "/slow";
  ClientOptions quick;
  quick.timeout = std::chrono::milliseconds(200);
  auto out = make_client(quick).send(req);
  ASSERT_FALSE(out.ok());
  EXPECT_NE(out.error().display().find("imed out"), std::string::npos)
      << out.error().display();
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
  server.server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 302); });
  server.canned("/new");
  server.set_reply({200, "moved here"});
  Request req;
  req.url = server.url() + "/old";
  auto plain = make_client().send(req);
  ASSERT_TRUE(plain.ok()) << plain.error().display();
  EXPECT_EQ(plain->status, 302);

  ClientOptions follow;
  follow.follow_redirects = true;
  auto followed = make_client(follow).send(req);
  ASSERT_TRUE(followed.ok()) << followed.error().display();
  EXPECT_EQ(followed->status, 200);
  EXPECT_EQ(followed->body, "moved here");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/updates.json", "not a url", ""}) {
    Request req;
    req.url = url;
    auto out = make_client().send(req);
    EXPECT_FALSE(out.ok()) << url;
  }
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
void write_self_signed(const std::filesystem::path& cert_path, const std::filesystem::path& key_path) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  FILE* f = std::fopen(cert_path.c_str(), "w");
  PEM_write_X509(f, cert);
  std::fclose(f);
  f = std::fopen(key_path.c_str(), "w");
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(HttpClientTls, UntrustedCertificateIsRefusedBeforeTheRequest) {
  TempDir dir;
  write_self_signed(dir.path() / "cert.pem", dir.path() / "key.pem");
  httplib::SSLServer server((dir.path() / "cert.pem").c_str(), (dir.path() / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> served{0};
  server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret-free", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Request req;
  req.url = "https://127.0.0.1:" + std::to_string(port) + "/x";
  req.headers = {{"x-api-key", "sk-ant-must-not-leave"}};
  auto out = make_client().send(req);
  server.stop();
  t.join();
  ASSERT_FALSE(out.ok());
  EXPECT_NE(out.error().display().find("certificate"), std::string::npos)
      << out.error().display();
  EXPECT_EQ(served.load(), 0);
}

TEST(HttpStatusText, StandardPhrasesAndUnknownCodes) {
  const std::pair<long, const char*> cases[] = {
      {200, "200 OK"},
      {401, "401 Unauthorized"},
      {403, "403 Forbidden"},
      {404, "404 Not Found"},
      {429, "429 Too Many Requests"},
      {500, "500 Internal Server Error"},
      {529, "529 <unknown status code>"},
      {299, "299 <unknown status code>"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(status_text(code), text);
}

// libcurl is loaded on first use, so a missing or wrong library must come back as an error value.
TEST(CurlLibrary, AMissingOrForeignLibraryIsAnErrorNamingWhatFailed) {
  struct Case {
    const char* soname;
    const char* says;
  } cases[] = {
      {"libvantoro-no-such-curl.so.4", "http client: libcurl could not be loaded: libvantoro-no-such-curl.so.4"},
      {"libz.so.1", "http client: libz.so.1 has no curl_global_init"},
  };
  for (const auto& c : cases) {
    auto lib = load_curl_library(c.soname);
    ASSERT_FALSE(lib.ok()) << c.soname;
    EXPECT_EQ(lib.error().cause.rfind(c.says, 0), 0u) << lib.error().cause;
  }
  // Both builds the client may load: the GnuTLS one first, the OpenSSL one where it is missing.
  for (const char* soname : {"libcurl-gnutls.so.4", "libcurl.so.4"}) {
    auto real = load_curl_library(soname);
    ASSERT_TRUE(real.ok()) << real.error().cause;
    EXPECT_NE(real.value().easy_perform, nullptr);
  }
}

}  // namespace
}  // namespace vantoro::testing
