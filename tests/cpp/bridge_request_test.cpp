// Bridge message decoding: the key checked first, size and depth limits, shapes, repeated keys.
#include <gtest/gtest.h>

#include <string>

#include "bridge/request.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

using bridge::BridgeRequest;
using bridge::RequestFault;
using Kind = RequestFault::Kind;

// Opens a message with the right key as its first member and stops after the comma, so a test
// appends the other members and the closing brace. On its own it is not complete JSON, which one
// malformed case below relies on.
const std::string kKeyed = std::string(R"({"key":")") + kTestKey + R"(",)";

// nested(2) gives [[]]. The arrays are built as plain text, so a depth of 50000 costs the test no
// recursion.
std::string nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// wide_object(2) gives {"k0":0,"k1":0}; the comma goes before every key but the first.
std::string wide_object(size_t keys) {
  std::string s = "{";
  for (size_t i = 0; i < keys; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  return s + "}";
}

// A request that decodes by mistake is recorded as a failure, and the fault returned after it lets
// a loop go on to its next case. The echoed text is cut to 120 characters because some inputs run
// to megabytes.
RequestFault fault_of(const std::string& text) {
  auto r = bridge::decode_request(text, kTestKey);
  if (auto* f = std::get_if<RequestFault>(&r)) return *f;
  ADD_FAILURE() << "decoded: " << text.substr(0, 120);
  return {Kind::Malformed, ""};
}

// Mirror of fault_of: once the variant is known not to hold a request, std::get can read the fault
// and print its text beside the input.
BridgeRequest request_of(const std::string& text) {
  auto r = bridge::decode_request(text, kTestKey);
  if (auto* ok = std::get_if<BridgeRequest>(&r)) return *ok;
  ADD_FAILURE() << std::get<RequestFault>(r).text << " for " << text.substr(0, 120);
  return {};
}

// Everything here lacks the right key as the first member, so it is refused unread, including
// the inputs that used to crash the host or keep it busy for minutes.
TEST(BridgeRequest, WithoutTheKeyFirstEverythingIsRefused) {
  const std::string key = kTestKey;
  const std::string cases[] = {
      "",
      "not json",
      "[1,2]",
      "{}",
      R"({"cmd":"app_version","args":{},"key":")" + key + "\"}",  // the key, but not first
      R"({"key":"0123456789abcdef0123456789abcdee","cmd":"app_version"})",
      R"({"key":")" + key.substr(0, 31) + R"(","cmd":"app_version"})",
      R"({"key":")" + key + R"(0","cmd":"app_version"})",
      R"({"key":5,"cmd":"app_version"})",
      R"({"key":"\u0030123456789abcdef0123456789abcdef","cmd":"app_version"})",  // escaped: not our text
      R"({"cmd":"app_version","args":{"x":)" + nested(50000) + "}}",
      R"({"cmd":"app_version","args":)" + wide_object(160000) + "}",
      R"({"cmd":"app_version","args":{"x":[)" + std::string(2000000, '1') + "]}}",
      std::string(2000, ' ') + kKeyed + R"("cmd":"app_version"})",  // too much space before the key
  };
  for (const auto& text : cases) {
    auto f = fault_of(text);
    EXPECT_EQ(f.kind, Kind::Refused) << text.substr(0, 80);
    EXPECT_EQ(f.text, "bridge key refused");
  }
}

// Compared plainly, two empty strings are equal, so an unset key would admit this message unless
// the empty key is refused on its own.
TEST(BridgeRequest, AnEmptyExpectedKeyRefusesEvenAnEmptyGivenKey) {
  auto r = bridge::decode_request(R"({"key":"","cmd":"app_version"})", "");
  ASSERT_TRUE(std::holds_alternative<RequestFault>(r));
  EXPECT_EQ(std::get<RequestFault>(r).kind, Kind::Refused);
}

TEST(BridgeRequest, KeyedRequestsDecode) {
  auto r = request_of(kKeyed + R"("cmd":"interviews_get","args":{"id":"a","n":[1,{"b":null}]}})");
  // The message has no kind member, so invoke is the default.
  EXPECT_EQ(r.kind, "invoke");
  EXPECT_EQ(r.cmd, "interviews_get");
  EXPECT_EQ(r.args, Json::parse(R"({"id":"a","n":[1,{"b":null}]})"));
  EXPECT_EQ(r.args.dump(), R"({"id":"a","n":[1,{"b":null}]})") << "key order is kept";

  // White space is JSON's own business; other members are skipped; missing or null args are {}.
  r = request_of(std::string(" {\n \"key\" : \"") + kTestKey + R"(" , "kind":"desktop", "cmd":"x", "extra":[[{}]]})");
  EXPECT_EQ(r.kind, "desktop");
  EXPECT_EQ(r.args, Json::object());
  EXPECT_EQ(request_of(kKeyed + R"("cmd":"x","args":null})").args, Json::object());

  // A key the harness was given by hand, with characters JSON escapes.
  auto odd = bridge::decode_request(R"({"key":"a\"b\\c","cmd":"x"})", "a\"b\\c");
  EXPECT_TRUE(std::holds_alternative<BridgeRequest>(odd));
}

TEST(BridgeRequest, RepeatedKeysKeepTheFirstPlaceAndTheLastValue) {
  // Here a keeps its place before b but takes the later 3, the inner c ends at 2, and the
  // top-level cmd follows the same rule and ends as y.
  auto r = request_of(kKeyed + R"("cmd":"x","args":{"a":1,"b":{"c":1,"c":2},"a":3},"cmd":"y"})");
  EXPECT_EQ(r.cmd, "y");
  EXPECT_EQ(r.args.dump(), R"({"a":3,"b":{"c":2}})");
  EXPECT_EQ(r.args.dump(), Json::parse(R"({"a":1,"b":{"c":1,"c":2},"a":3})").dump()) << "same as the library";
}

TEST(BridgeRequest, AWideObjectWithTheKeyDecodesWhole) {
  auto r = request_of(kKeyed + R"("cmd":"x","args":)" + wide_object(200000) + "}");
  ASSERT_EQ(r.args.size(), 200000u);
  // Keys count from 0, so the last of the 200000 is k199999.
  EXPECT_EQ(r.args["k199999"], 0);
}

struct MalformedCase {
  std::string text;
  Kind kind;
  const char* message;
};

TEST(BridgeRequest, KeyedButUnreadableRequestsSayWhy) {
  const char* not_object = "json error: the request body is not a JSON object";
  const char* too_deep = "json error: the request is nested deeper than 64 levels";
  // \xE9 starts a UTF-8 sequence that is not continued, and \xED\xA0\x80 would encode a surrogate,
  // which UTF-8 forbids. A later cmd array replaces the text x, leaving no text cmd. A skipped
  // member still counts towards the depth: 64 arrays inside the message make 65 levels.
  const MalformedCase cases[] = {
      {kKeyed, Kind::Malformed, not_object},
      {kKeyed + R"("cmd":"x"} trailing)", Kind::Malformed, not_object},
      {kKeyed + R"("cmd":"x",})", Kind::Malformed, not_object},
      {kKeyed + "\"cmd\":\"caf\xE9\"}", Kind::Malformed, "json error: the request text is not valid UTF-8"},
      {kKeyed + "\"cmd\":\"x\",\"args\":{\"v\":\"\xED\xA0\x80\"}}", Kind::Malformed,
       "json error: the request text is not valid UTF-8"},
      {kKeyed + R"("args":{}})", Kind::Malformed, "the request has no text cmd"},
      {kKeyed + R"("cmd":5})", Kind::Malformed, "the request has no text cmd"},
      {kKeyed + R"("cmd":"x","cmd":["x"]})", Kind::Malformed, "the request has no text cmd"},
      {kKeyed + R"("cmd":"x","args":[1]})", Kind::Malformed, "args must be a JSON object"},
      {kKeyed + R"("cmd":"x","args":"a"})", Kind::Malformed, "args must be a JSON object"},
      {kKeyed + R"("cmd":"x","args":{"x":)" + nested(50000) + "}}", Kind::Malformed, too_deep},
      {kKeyed + R"("cmd":"x","skipped":)" + nested(64) + "}", Kind::Malformed, too_deep},
      {kKeyed + R"("cmd":"x","args":{"x":"a"},"pad":")" + std::string(bridge::kMaxRequestBytes, 'a') + "\"}",
       Kind::TooLarge, "the request is larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    auto f = fault_of(c.text);
    EXPECT_EQ(f.kind, c.kind) << c.text.substr(0, 100);
    EXPECT_EQ(f.text, c.message) << c.text.substr(0, 100);
  }
}

TEST(BridgeRequest, NestingUpToTheLimitIsAccepted) {
  // The message is level 1 and args level 2, so 62 more levels fit inside args.
  auto r = request_of(kKeyed + R"("cmd":"x","args":{"x":)" + nested(62) + "}}");
  const Json* v = &r.args["x"];
  // Each step moves into the first element and the innermost array is empty, so 62 nested arrays
  // give 61 steps.
  size_t depth = 0;
  while (v->is_array() && !v->empty()) v = &(*v)[0], ++depth;
  EXPECT_EQ(depth, 61u);
}

}  // namespace
}  // namespace vantoro::testing
