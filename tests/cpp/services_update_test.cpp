// The update check through the dispatcher against a stand-in manifest host on 127.0.0.1.
#include <gtest/gtest.h>

#include "services/update_commands.hpp"
#include "services/update_config.hpp"
#include "stand_in_server.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Runs the update commands through the dispatcher and compares their answers, with a local HTTP
// server in the manifest host's place. SetUp registers one canned route, and a test then sets the
// reply and issues the command with manifest_url(), so the same address can answer differently
// from call to call. Successful answers are read as JSON, and failures are compared as error text
// that begins with the step that failed. The version parser is also tested directly, without a
// server.
class UpdateCheckTest : public DispatcherFixture {
 protected:
  void SetUp() override {
    DispatcherFixture::SetUp();
    server.canned("/main/updates.json");
  }
  // `server` belongs to this class and would be destroyed before the base fixture's members, so
  // the dispatcher is dropped here while the server still runs.
  void TearDown() override { dispatcher.reset(); }
  std::string manifest_url() const { return server.url() + "/main/updates.json"; }
  Json check_version(const std::string& version) {
    // The manifest is built through Json so that a version holding a line feed, as in one case
    // below, is escaped and stays valid JSON.
    server.set_reply({200, Json{{"version", version}}.dump()});
    return ok("update_check", {{"url", manifest_url()}});
  }

  StandInServer server;
};

TEST_F(UpdateCheckTest, VersionComparisonAgainstTheRunningVersion) {
  // The running version is 0.1.3. "0.2" counts as 0.2.0 and is newer; in "0.1.4294967296" the last
  // part exceeds 32 bits and reads as 0, giving 0.1.0, which is not.
  const std::pair<const char*, bool> cases[] = {
      {"v0.2.0", true},        {"0.1.3", false},       {"0.1.3-beta.2", false}, {"1.0", true},
      {"x.y.z", false},        {"0.1.4", true},        {"0.1.2", false},        {"  vv0.1.4\n", true},
      {"+0.+1.+4", true},      {"0.2", true},          {"0.1.3.9", false},      {"", false},
      {"0.1.4294967296", false}, {"0-2-0", true},      {"V0.2.0", true},        {"0.1.-4", false},
  };
  for (const auto& [version, newer] : cases) {
    auto result = check_version(version);
    EXPECT_EQ(result["is_newer"], newer) << version;
    // The manifest's text comes back untouched, with its spaces and prefix, although the
    // comparison ignores them.
    EXPECT_EQ(result["latest"], version);
    EXPECT_EQ(result["current"], "0.1.3");
  }
  EXPECT_EQ(server.last_request().method, "GET");
  EXPECT_EQ(server.last_request().path, "/main/updates.json");
}

TEST(VersionTriple, ReadsThreeNumbersAndZeroForAnythingElse) {
  using T = std::array<std::uint32_t, 3>;
  // A bad part becomes 0 without spoiling its neighbours: 4294967295 still fits, 4294967296 does
  // not and gives {0, 1, 1}. Outer spaces are dropped, but the inner one in "1. 2.3" costs that
  // part its value.
  const std::pair<const char*, T> cases[] = {
      {"v1.2.3", {1, 2, 3}},         {"1..3", {1, 0, 3}},           {"4294967296.1.1", {0, 1, 1}},
      {"4294967295.0.0", {4294967295u, 0, 0}}, {"1.2.3-rc.4", {1, 2, 3}}, {"1.2-rc", {1, 2, 0}},
      {"vvv7", {7, 0, 0}},           {"1.a.3", {1, 0, 3}},          {"++1.2.3", {0, 2, 3}},
      {" 1.2.3 ", {1, 2, 3}},        {"1. 2.3", {1, 0, 3}},         {"01.002.3", {1, 2, 3}},
  };
  for (const auto& [text, triple] : cases) EXPECT_EQ(services::version_triple(text), triple) << text;
}

TEST_F(UpdateCheckTest, ResultKeepsItsKeyOrderAndTheManifestFields) {
  server.set_reply({200, R"({"notes":"Faster search\nNew theme","version":"v0.2.0",)"
                         R"("download_url":"https://example.invalid/vantoro.msi","extra":[1]})"});
  EXPECT_EQ(ok("update_check", {{"url", manifest_url()}}).dump(),
            R"({"current":"0.1.3","latest":"v0.2.0","is_newer":true,)"
            R"("download_url":"https://example.invalid/vantoro.msi","notes":"Faster search\nNew theme"})");
  // An explicit null and an absent field both answer null, so the five keys are present either
  // way.
  server.set_reply({200, R"({"version":"0.1.3","notes":null})"});
  EXPECT_EQ(ok("update_check", {{"url", manifest_url()}}).dump(),
            R"({"current":"0.1.3","latest":"0.1.3","is_newer":false,"download_url":null,"notes":null})");
}

TEST_F(UpdateCheckTest, UnreadableManifestsAreParseFailures) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"notes":"no version here"})", "parse manifest: missing field `version`"},
      {R"({"version":2})", "parse manifest: `version` is not a string"},
      {R"({"version":"1.0.0","notes":["a"]})", "parse manifest: `notes` is not a string"},
      {R"(["1.0.0"])", "parse manifest: expected a JSON object"},
      {"<html>404</html>", nullptr},
  };
  for (const auto& [body, text] : cases) {
    server.set_reply({200, body});
    auto got = err("update_check", {{"url", manifest_url()}});
    // A null `text` marks the case where the wording after the prefix is the JSON parser's own, so
    // just the prefix is compared.
    if (text)
      EXPECT_EQ(got, text);
    else
      EXPECT_EQ(got.rfind("parse manifest: ", 0), 0u) << got;
  }
}

TEST_F(UpdateCheckTest, ErrorStatusNamesStatusAndAddress) {
  EXPECT_EQ(err("update_check", {{"url", server.url() + "/nothing/here.json"}}),
            "manifest 404 Not Found: " + server.url() + "/nothing/here.json");
  server.set_reply({503, "down"});
  EXPECT_EQ(err("update_check", {{"url", manifest_url()}}), "manifest 503 Service Unavailable: " + manifest_url());
}

TEST_F(UpdateCheckTest, UnreachableOrUnparsableAddressesFailToFetch) {
  const std::string cases[] = {
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/updates.json",
      "not a url",
      "",
      "file:///etc/hostname",
  };
  for (const auto& url : cases) {
    auto got = err("update_check", {{"url", url}});
    EXPECT_EQ(got.rfind("fetch manifest: ", 0), 0u) << url << " -> " << got;
  }
}

TEST_F(UpdateCheckTest, RedirectToTheManifestIsFollowed) {
  // The redirect names a path without a host, so the client has to resolve it against the address
  // it called.
  server.server().Get("/moved.json",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/main/updates.json", 301); });
  server.set_reply({200, R"({"version":"0.2.0"})"});
  EXPECT_EQ(ok("update_check", {{"url", server.url() + "/moved.json"}})["is_newer"], true);
}

TEST_F(UpdateCheckTest, SourcesAnswerTheBuiltInAddresses) {
  auto got = ok("update_sources", Json::object());
  EXPECT_EQ(got["release_manifest_url"], services::update_config::kReleaseManifestUrl);
  EXPECT_EQ(got["source_manifest_url"], services::update_config::kSourceManifestUrl);
  EXPECT_EQ(got["source_page_url"], services::update_config::kSourcePageUrl);
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(UpdateCheckTest, SourcesAnswerTheHostsOwnSourceManifest) {
  bridge::Context ctx;
  ctx.urls.source_manifest = manifest_url();
  // The addresses come in with the context, so the first dispatcher is replaced by one opened with
  // `ctx`.
  dispatcher.reset();
  open(ctx);
  auto got = ok("update_sources", Json::object());
  EXPECT_EQ(got["source_manifest_url"], manifest_url());
  EXPECT_EQ(got["release_manifest_url"], services::update_config::kReleaseManifestUrl);
  EXPECT_EQ(got["source_page_url"], services::update_config::kSourcePageUrl);
}

}  // namespace
}  // namespace vantoro::testing
