// The shell between the web view and the host: page scheme, injected scripts, bridge messages, events.
#include "desktop/shell.hpp"

#include "assets/asset_table.hpp"
#include "assets/serve.hpp"
#include "desktop/desktop_ops.hpp"

namespace vantoro::desktop {
namespace {

constexpr std::string_view kBridgeScript = "desktop_bridge.js";
constexpr std::string_view kLinkRuleScript = "link_rule.js";
constexpr const char* kRefused = "bridge key refused";

PageReply from_dispatcher(bridge::Reply r) {
  return {r.status == bridge::Reply::Status::Ok, std::move(r.value), std::move(r.text),
          r.status == bridge::Reply::Status::Refused};
}
PageReply refused() { return {false, Json(kRefused), std::nullopt, true}; }

std::string text_field(const Json& msg, const char* key) {
  auto it = msg.find(key);
  return it != msg.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string bridge_script_with_key(std::string_view bridge_source, std::string_view key) {
  // The key is hex, but dump() keeps the quoting right whatever it holds.
  std::string out = "(function () {\nconst __VANTORO_KEY = ";
  out += Json(std::string(key)).dump();
  out += ";\n";
  out += bridge_source;
  out += "\n})();\n";
  return out;
}

Shell::Shell(bridge::Dispatcher& dispatcher, WebWindow& window, DesktopServices& services)
    : dispatcher_(dispatcher), window_(window), services_(services) {}

Result<void> Shell::install() {
  auto scripts = assets::embedded_host_scripts();
  const auto* bridge_js = assets::find_host_script(scripts, kBridgeScript);
  const auto* link_js = assets::find_host_script(scripts, kLinkRuleScript);
  if (!bridge_js || !link_js) return HostError::msg("page scripts missing from the asset table");
  host_script_hashes_ = {bridge_js->hash, link_js->hash};

  window_.register_scheme(kScheme, [this](std::string host, std::string path, SchemeRespond respond) {
    serve(std::move(host), std::move(path), std::move(respond));
  });
  // The bridge object first: the link rule hands its URLs to it.
  window_.add_document_start_script(bridge_script_with_key(bridge_js->source, dispatcher_.key()));
  window_.add_document_start_script(std::string(link_js->source));
  window_.set_message_handler(kChannel, [this](std::string body, ReplyFn reply) {
    handle_message(std::move(body), std::move(reply));
  });
  window_.on_state_changed([this](WindowState s) {
    Json payload = {{"maximized", s.maximized}, {"width", s.width}, {"height", s.height}};
    window_.eval_page_script("window.__vantoro && window.__vantoro.__emit(\"window-resized\", " + payload.dump() +
                             ");");
  });
  return {};
}

void Shell::set_ready() {
  ready_ = true;
  auto held = std::move(held_);
  held_.clear();
  for (auto& h : held) serve(std::move(h.host), std::move(h.path), std::move(h.respond));
}

void Shell::serve(std::string host, std::string path, SchemeRespond respond) {
  if (!ready_) {
    held_.push_back({std::move(host), std::move(path), std::move(respond)});
    return;
  }
  if (host != kOriginHost) {
    respond({404, "text/plain; charset=utf-8", "not found", {}});
    return;
  }
  auto served = assets::serve(assets::embedded_assets(), path, host_script_hashes_);
  if (!served) {
    respond({500, "text/plain; charset=utf-8", served.error().display(), {}});
    return;
  }
  SchemeResponse r{200, served->content_type, std::move(served->body), {}};
  if (served->csp) r.headers.emplace_back("Content-Security-Policy", *served->csp);
  respond(std::move(r));
}

ReplyFn Shell::counted(ReplyFn reply) {
  return [this, reply = std::move(reply)](PageReply r) {
    reply(std::move(r));
    if (!answered_.exchange(true) && first_answer_) first_answer_();
  };
}

void Shell::handle_message(std::string body, ReplyFn reply) {
  Json msg = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!msg.is_object()) {
    reply(refused());
    return;
  }
  const std::string key = text_field(msg, "key");
  const std::string kind = text_field(msg, "kind");
  const std::string name = text_field(msg, "name");
  auto args_it = msg.find("args");
  Json args = args_it != msg.end() ? *args_it : Json::object();

  if (kind == "invoke") {
    auto done = counted(std::move(reply));
    dispatcher_.dispatch(key, name, args, [done](bridge::Reply r) { done(from_dispatcher(std::move(r))); });
    return;
  }
  if (!bridge::key_matches(dispatcher_.key(), key)) {
    reply(refused());
    return;
  }
  if (kind == "desktop") {
    run_desktop_op(window_, services_, name, args, std::move(reply));
    return;
  }
  reply({false, Json("unknown bridge message kind")});
}

}  // namespace vantoro::desktop
