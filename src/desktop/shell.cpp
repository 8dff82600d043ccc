// The shell between the web view and the host: page scheme, injected scripts, bridge messages, events.
#include "desktop/shell.hpp"

#include <memory>

#include "assets/asset_table.hpp"
#include "assets/serve.hpp"
#include "bridge/request.hpp"
#include "desktop/desktop_ops.hpp"

namespace vantoro::desktop {
namespace {

// Connects a page in the web view to the host code. Page requests arrive through a custom scheme
// and are answered from the embedded asset table, but they wait in a queue until start-up is done.
// Messages from the page are decoded against the dispatcher's key, then routed by kind to the
// dispatcher or to the desktop operations. Each message is answered through a shared one-shot
// object. install() must run before pages are served, because it also collects the script hashes
// that go into their policy.
constexpr std::string_view kBridgeScript = "desktop_bridge.js";
constexpr std::string_view kLinkRuleScript = "link_rule.js";

// The one way a page message is answered: at most once, whichever path gets there (the dispatcher,
// a desktop operation, a refusal), as the bridge's envelope text or a refusal message.
class Settle {
 public:
  explicit Settle(AnswerFn answer) : state_(std::make_shared<State>(std::move(answer))) {}

  void operator()(bridge::Reply r) const {
    // exchange() returns the old value, so of two racing replies just the one that reads false
    // goes on. Copies of Settle share the flag through state_.
    if (state_->settled.exchange(true)) return;
    // A refusal goes out as plain text with the flag true; any other status, errors included, goes
    // out as an envelope with the flag false.
    if (r.status == bridge::Reply::Status::Refused)
      state_->answer({r.value.is_string() ? r.value.get<std::string>() : bridge::kKeyRefused, true});
    else
      state_->answer({r.envelope(), false});
  }

 private:
  struct State {
    explicit State(AnswerFn a) : answer(std::move(a)) {}
    AnswerFn answer;
    std::atomic<bool> settled{false};
  };
  std::shared_ptr<State> state_;
};

bridge::Reply refused() { return {bridge::Reply::Status::Refused, Json(bridge::kKeyRefused)}; }
bridge::Reply failed(std::string text) { return {bridge::Reply::Status::Err, Json(std::move(text))}; }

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
  // Checked before anything is wired, so a failed install leaves the window untouched.
  if (!bridge_js || !link_js) return HostError::msg("page scripts missing from the asset table");
  host_script_hashes_ = {bridge_js->hash, link_js->hash};

  window_.register_scheme(kScheme, [this](std::string host, std::string path, SchemeRespond respond) {
    serve(std::move(host), std::move(path), std::move(respond));
  });
  // The bridge object first: the link rule hands its URLs to it.
  window_.add_document_start_script(bridge_script_with_key(bridge_js->source, dispatcher_.key()));
  window_.add_document_start_script(std::string(link_js->source));
  window_.set_message_handler(kChannel, [this](std::string body, AnswerFn answer) {
    handle_message(std::move(body), std::move(answer));
  });
  window_.on_state_changed([this](WindowState s) {
    Json payload = {{"maximized", s.maximized}, {"width", s.width}, {"height", s.height}};
    // The guard before __emit keeps the script quiet on a page that has no bridge object.
    window_.eval_page_script("window.__vantoro && window.__vantoro.__emit(\"window-resized\", " + payload.dump() +
                             ");");
  });
  return {};
}

void Shell::set_ready() {
  // Set before the loop, or serve() would put each request straight back into held_.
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
  // An unknown path is answered with the start page, so a failure here means the table has no
  // start page or an entry cannot be decompressed, hence 500 and not 404.
  auto served = assets::serve(assets::embedded_assets(), path, host_script_hashes_);
  if (!served) {
    respond({500, "text/plain; charset=utf-8", served.error().display(), {}});
    return;
  }
  SchemeResponse r{200, served->content_type, std::move(served->body), {}};
  if (served->csp) r.headers.emplace_back("Content-Security-Policy", *served->csp);
  respond(std::move(r));
}

void Shell::handle_message(std::string body, AnswerFn answer) {
  Settle settle(std::move(answer));
  auto decoded = bridge::decode_request(body, dispatcher_.key());
  // A fault holds no request, so it must be handled before std::get below, which would throw on
  // it.
  if (auto* fault = std::get_if<bridge::RequestFault>(&decoded))
    return settle(fault->kind == bridge::RequestFault::Kind::Refused ? refused() : failed(std::move(fault->text)));
  auto& request = std::get<bridge::BridgeRequest>(decoded);
  if (request.kind == "invoke") {
    dispatcher_.dispatch(dispatcher_.key(), request.cmd, request.args,
                         [first = first_answer_, settle](bridge::Reply r) {
                           // The page gets its answer before the hook runs. A refusal or error
                           // from the dispatcher counts as a first answer too; decode faults and
                           // desktop operations do not come through here.
                           settle(std::move(r));
                           if (!first->seen.exchange(true) && first->fn) first->fn();
                         });
    return;
  }
  if (request.kind == "desktop")
    return run_desktop_op(window_, services_, request.cmd, request.args,
                          [settle](Result<Json> r) { settle(bridge::Reply::from(std::move(r))); });
  settle(failed("unknown bridge message kind"));
}

}  // namespace vantoro::desktop
