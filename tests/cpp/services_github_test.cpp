// The GitHub token check through the dispatcher against a stand-in REST API on 127.0.0.1.
#include <gtest/gtest.h>

#include "stand_in_server.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

const std::string kClassic = "ghp_" + std::string(36, 'a');           // 40 characters
const std::string kFineGrained = "github_pat_" + std::string(40, 'b');
constexpr const char* kUser = R"({"login":"octo","name":"Octo Cat","avatar_url":"https://a.example/o.png","id":1})";
constexpr const char* kNotAToken = "That doesn't look like a GitHub token. Expected ghp_\xE2\x80\xA6 or github_pat_\xE2\x80\xA6.";
constexpr const char* kTruncated = "Token looks truncated \xE2\x80\x94 double-check you copied the full string.";

class GithubCheckTest : public DispatcherFixture {
 protected:
  void SetUp() override {
    server.canned("/user");
    server.set_reply({200, kUser, "application/json", {{"X-OAuth-Scopes", "repo, read:org"}}});
    open_with(server.url());
  }
  void TearDown() override { dispatcher.reset(); }
  void open_with(const std::string& url) {
    dispatcher.reset();
    bridge::Context ctx;
    ctx.urls.github = url;
    open(ctx);
  }
  Json check(const std::string& token) { return ok("github_pat_validate", {{"value", token}}); }
  std::string refused(const std::string& token) { return err("github_pat_validate", {{"value", token}}); }

  StandInServer server;
};

TEST_F(GithubCheckTest, InputChecksMakeNoRequest) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Paste a token first."},
      {"   \t\n", "Paste a token first."},
      {"abc", kNotAToken},
      {"ghp", kNotAToken},
      {"github_pat", kNotAToken},  // ten characters: too short for the fine-grained prefix
      {"xyz_" + std::string(36, 'a'), kNotAToken},
      {"GHP_" + std::string(36, 'a'), kNotAToken},
      {"github_pat_1234", kTruncated},  // 15 characters
      {"ghp_short", kTruncated},
      {"ghs_" + std::string(15, 'c'), kTruncated},  // 19 characters
  };
  for (const auto& [token, message] : cases) EXPECT_EQ(refused(token), message) << token;
  EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(GithubCheckTest, KindFollowsThePrefixAndTheTrimmedTokenIsSent) {
  const std::pair<std::string, const char*> cases[] = {
      {"  " + kClassic + "  ", "classic"},
      {kFineGrained, "fine-grained"},
      {"\n" + kFineGrained + "\t", "fine-grained"},
      {"ghs_" + std::string(36, 'd'), "app"},
      {"gho_" + std::string(36, 'e'), "app"},
      {"ghu_" + std::string(36, 'f'), "app"},
  };
  for (const auto& [token, kind] : cases) {
    auto result = check(token);
    EXPECT_EQ(result["token_kind"], kind) << token;
    std::string trimmed = token;
    trimmed.erase(0, trimmed.find_first_not_of(" \t\n"));
    trimmed.erase(trimmed.find_last_not_of(" \t\n") + 1);
    EXPECT_EQ(server.last_request().header("authorization"), "Bearer " + trimmed);
  }
}

TEST_F(GithubCheckTest, UnicodeSpacesAroundThePasteAreTrimmed) {
  EXPECT_EQ(check("\xC2\xA0" + kClassic + "\xE3\x80\x80")["token_kind"], "classic");
  EXPECT_EQ(server.last_request().header("authorization"), "Bearer " + kClassic);
}

TEST_F(GithubCheckTest, RequestCarriesTheFourHeaders) {
  check(kClassic);
  auto req = server.last_request();
  EXPECT_EQ(req.method, "GET");
  EXPECT_EQ(req.path, "/user");
  EXPECT_EQ(req.header("accept"), "application/vnd.github+json");
  EXPECT_EQ(req.header("authorization"), "Bearer " + kClassic);
  EXPECT_EQ(req.header("user-agent"), "vantoro");
  EXPECT_EQ(req.header("x-github-api-version"), "2022-11-28");
  EXPECT_EQ(req.header_count("authorization"), 1u);
}

TEST_F(GithubCheckTest, ResultObjectKeepsItsKeyOrder) {
  EXPECT_EQ(check(kClassic).dump(),
            R"({"login":"octo","name":"Octo Cat","avatar_url":"https://a.example/o.png",)"
            R"("scopes":["repo","read:org"],"token_kind":"classic"})");
  server.set_reply({200, R"({"login":"ghost","name":null})"});
  EXPECT_EQ(check(kFineGrained).dump(),
            R"({"login":"ghost","name":null,"avatar_url":null,"scopes":[],"token_kind":"fine-grained"})");
}

TEST_F(GithubCheckTest, ScopesHeaderIsSplitTrimmedAndFiltered) {
  const std::pair<std::vector<std::pair<std::string, std::string>>, Json> cases[] = {
      {{{"X-OAuth-Scopes", "repo, read:org, "}}, {"repo", "read:org"}},
      {{{"x-oauth-scopes", "repo,,gist"}}, {"repo", "gist"}},
      {{{"X-OAuth-Scopes", "\trepo\t,  workflow"}}, {"repo", "workflow"}},
      {{{"X-OAuth-Scopes", ""}}, Json::array()},
      {{{"X-OAuth-Scopes", " , "}}, Json::array()},
      {{{"X-OAuth-Scopes", "repo, r\xC3\xA9po"}}, Json::array()},  // not visible ASCII: no scopes at all
      {{}, Json::array()},
  };
  for (const auto& [headers, scopes] : cases) {
    server.set_reply({200, kUser, "application/json", headers});
    EXPECT_EQ(check(kClassic)["scopes"], scopes) << (headers.empty() ? "(none)" : headers[0].second);
  }
}

TEST_F(GithubCheckTest, StatusesHaveTheirOwnTexts) {
  const std::pair<CannedReply, std::string> cases[] = {
      {{403, R"({"message":"API rate limit exceeded"})"}, "GitHub blocked the request (403). Rate limited or SSO block."},
      {{401, "this is not json"}, "GitHub rejected this token (401). Revoked or mistyped."},
      {{404, R"({"message":"Not Found"})"}, "GitHub returned 404 Not Found."},
      {{500, "oops", "text/plain"}, "GitHub returned 500 Internal Server Error."},
      {{304, ""}, "GitHub returned 304 Not Modified."},
      {{599, ""}, "GitHub returned 599 <unknown status code>."},
  };
  for (const auto& [reply, text] : cases) {
    server.set_reply(reply);
    EXPECT_EQ(refused(kClassic), text);
  }
}

TEST_F(GithubCheckTest, UnreadableUserIsAParseFailure) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name":"No Login"})", "parse response: missing field `login`"},
      {R"({"login":42})", "parse response: `login` is not a string"},
      {R"({"login":"octo","name":7})", "parse response: `name` is not a string"},
      {"[]", "parse response: expected a JSON object"},
      {"<html>", nullptr},
      {"", nullptr},
  };
  for (const auto& [body, text] : cases) {
    server.set_reply({200, body});
    auto got = refused(kClassic);
    if (text)
      EXPECT_EQ(got, text);
    else
      EXPECT_EQ(got.rfind("parse response: ", 0), 0u) << got;
  }
}

TEST_F(GithubCheckTest, TransportFailureAndLineBreaks) {
  const std::string with_break = "ghp_" + std::string(20, 'a') + "\r\nX-Injected: yes" + std::string(10, 'a');
  EXPECT_EQ(refused(with_break), "GitHub request failed: invalid header value for `Authorization`");
  EXPECT_EQ(server.request_count(), 0u);

  open_with("http://127.0.0.1:" + std::to_string(closed_port()));
  EXPECT_EQ(refused(kClassic).rfind("GitHub request failed: ", 0), 0u);
}

}  // namespace
}  // namespace vantoro::testing
