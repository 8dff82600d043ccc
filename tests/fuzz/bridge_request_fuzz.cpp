// libFuzzer target: bridge message decoding and argument decoding must never crash, hang or
// grow without bound, whatever the page (or another local page) posts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/args.hpp"
#include "bridge/request.hpp"

namespace {

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";

// A few argument lists of different kinds, as the command table uses them.
const std::vector<std::vector<vantoro::bridge::ArgSpec>>& spec_sets() {
  using vantoro::bridge::ArgKind;
  static const std::vector<std::vector<vantoro::bridge::ArgSpec>> sets = {
      {{"id", ArgKind::Text}},
      {{"limit", ArgKind::OptI64}, {"query", ArgKind::OptText}},
      {{"payload", ArgKind::Value}},
      {{"system", ArgKind::OptText}, {"messages", ArgKind::Messages}, {"model", ArgKind::OptText}},
  };
  return sets;
}

void decode(std::string_view text) {
  auto decoded = vantoro::bridge::decode_request(text, kKey);
  auto* request = std::get_if<vantoro::bridge::BridgeRequest>(&decoded);
  if (!request) return;
  for (const auto& specs : spec_sets()) (void)vantoro::bridge::decode_args(request->cmd, specs, request->args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // As posted: almost everything is refused at the key.
  decode(input);
  // Behind the right key, so the parser and the argument decoding see the input too.
  std::string keyed = "{\"key\":\"";
  keyed += kKey;
  keyed += "\",\"cmd\":\"c\",\"args\":";
  keyed += input;
  keyed += "}";
  decode(keyed);
  return 0;
}
