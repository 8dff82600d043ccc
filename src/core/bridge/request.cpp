// Bridge message decoding: a fixed-cost key check, then one SAX pass with a depth limit.
#include "bridge/request.hpp"

#include <optional>
#include <unordered_map>
#include <vector>

#include "utf8.hpp"

namespace vantoro::bridge {
namespace {

using Members = Json::object_t::Container;

// JSON white space allowed around the opening tokens; JSON.stringify writes none.
constexpr std::size_t kMaxOpeningSpace = 16;

bool json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Keeps the first position and the last value of a repeated key, as the library's own parser does,
// in linear time (the library's ordered insert looks every key up from the front).
void drop_repeated_keys(Json::object_t& obj) {
  auto& items = static_cast<Members&>(obj);
  if (items.size() < 2) return;
  std::unordered_map<std::string_view, std::size_t> last;
  last.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) last[items[i].first] = i;
  if (last.size() == items.size()) return;
  Members kept;
  kept.reserve(last.size());
  for (auto& item : items) {
    auto it = last.find(item.first);
    if (it == last.end()) continue;  // a later copy of a key already kept
    kept.emplace_back(item.first, std::move(items[it->second].second));
    last.erase(it);
  }
  items.swap(kept);
}

// SAX consumer: reads the top-level text members, builds `args` only, skips everything else.
class RequestReader {
 public:
  bool null() { return scalar(Json(nullptr)); }
  bool boolean(bool v) { return scalar(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return scalar(Json(v)); }
  bool binary(Json::binary_t&) { return false; }  // JSON text has none

  bool string(Json::string_t& s) {
    if (depth_ == 1) {
      if (member_ == "cmd") cmd = std::move(s);
      else if (member_ == "kind") kind = std::move(s);
      else if (member_ == "args") set_args(std::nullopt, false);
      return true;
    }
    return scalar(Json(std::move(s)));
  }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() {
    if (capturing()) drop_repeated_keys(building_.back()->get_ref<Json::object_t&>());
    return close();
  }
  bool end_array() { return close(); }

  bool key(Json::string_t& k) {
    if (depth_ == 1) member_ = std::move(k);
    else if (capturing()) pending_key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool too_deep = false;
  bool top_is_object = false;
  bool args_shape_ok = true;
  std::optional<std::string> cmd, kind;
  std::optional<Json> args;

 private:
  // The last `args` member counts: an object, null (same as none), or a wrong shape.
  void set_args(std::optional<Json> value, bool shape_ok) {
    args = std::move(value);
    args_shape_ok = shape_ok;
  }

  bool capturing() const { return args_depth_ != 0 && depth_ >= args_depth_; }

  // A scalar inside `args` joins it; at the top it may be a member's value.
  bool scalar(Json v) {
    if (depth_ == 0) return true;  // a top-level scalar: not an object, reported after the pass
    if (depth_ == 1) {
      if (member_ == "cmd") cmd.reset();
      else if (member_ == "kind") kind = std::string();  // present but not text
      else if (member_ == "args") set_args(std::nullopt, v.is_null());
      return true;
    }
    if (capturing()) place(std::move(v));
    return true;
  }

  bool open(Json container) {
    if (++depth_ > kMaxRequestDepth) {
      too_deep = true;
      return false;
    }
    if (depth_ == 1) {
      top_is_object = container.is_object();
      return true;
    }
    if (depth_ == 2) {
      if (member_ == "cmd") cmd.reset();
      if (member_ == "kind") kind = std::string();
      if (member_ != "args") return true;  // skipped
      if (!container.is_object()) {
        set_args(std::nullopt, false);
        return true;
      }
      set_args(std::move(container), true);
      args_depth_ = 2;
      building_.assign(1, &*args);
      return true;
    }
    if (capturing()) building_.push_back(place(std::move(container)));
    return true;
  }

  bool close() {
    if (capturing()) {
      building_.pop_back();
      if (depth_ == args_depth_) args_depth_ = 0;
    }
    --depth_;
    return true;
  }

  // Appends to the innermost open container; the pointer stays valid while that child is open.
  Json* place(Json v) {
    Json* parent = building_.back();
    if (parent->is_array()) {
      auto& items = parent->get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    auto& members = static_cast<Members&>(parent->get_ref<Json::object_t&>());
    members.emplace_back(std::move(pending_key_), std::move(v));
    return &members.back().second;
  }

  std::size_t depth_ = 0;
  std::string member_;
  std::size_t args_depth_ = 0;  // depth of the `args` object while it is being built, else 0
  std::vector<Json*> building_;
  std::string pending_key_;
};

RequestFault malformed(std::string text) { return {RequestFault::Kind::Malformed, std::move(text)}; }

}  // namespace

bool key_matches(std::string_view expected, std::string_view given) {
  if (expected.empty() || expected.size() != given.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
  return diff == 0;
}

std::string request_too_large_text() {
  return "the request is larger than " + std::to_string(kMaxRequestBytes >> 20) + " MiB";
}

bool opens_with_key(std::string_view text, std::string_view key) {
  if (key.empty()) return false;
  // The key as JSON writes it, quotes included: what the page's JSON.stringify sent.
  const std::string quoted = Json(std::string(key)).dump();
  std::size_t i = 0, spaces = 0;
  auto skip_space = [&] {
    while (i < text.size() && json_space(text[i]) && spaces < kMaxOpeningSpace) ++i, ++spaces;
  };
  auto expect = [&](std::string_view token) {
    skip_space();
    if (text.substr(i, token.size()) != token) return false;
    i += token.size();
    return true;
  };
  if (!expect("{") || !expect("\"key\"") || !expect(":")) return false;
  skip_space();
  return key_matches(quoted, text.substr(i, quoted.size()));
}

std::variant<BridgeRequest, RequestFault> decode_request(std::string_view text, std::string_view key) {
  if (!opens_with_key(text, key)) return RequestFault{RequestFault::Kind::Refused, kKeyRefused};
  if (text.size() > kMaxRequestBytes)
    return RequestFault{RequestFault::Kind::TooLarge, request_too_large_text()};
  if (!valid_utf8(text)) return malformed("json error: the request text is not valid UTF-8");

  RequestReader reader;
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json,
                                      /*strict=*/true);
  if (reader.too_deep)
    return malformed("json error: the request is nested deeper than " + std::to_string(kMaxRequestDepth) +
                     " levels");
  if (!parsed || !reader.top_is_object) return malformed("json error: the request body is not a JSON object");
  if (!reader.cmd) return malformed("the request has no text cmd");
  if (!reader.args_shape_ok) return malformed("args must be a JSON object");

  BridgeRequest request;
  request.cmd = std::move(*reader.cmd);
  if (reader.kind) request.kind = std::move(*reader.kind);
  if (reader.args) request.args = std::move(*reader.args);
  return request;
}

}  // namespace vantoro::bridge
