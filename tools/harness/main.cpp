// vantoro-harness: the host's core behind a loopback HTTP server, for tests and automation. It
// starts like the app (the shared host start-up), serves the same page table under the same
// security policy, answers POST /invoke through the dispatcher, and gives every page a bridge
// object that calls /invoke, so the unchanged pages run in a headless browser.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/host.hpp"
#include "assets/asset_table.hpp"
#include "assets/csp_hash.hpp"
#include "assets/html_scan.hpp"
#include "assets/serve.hpp"
#include "backend_policy.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/request.hpp"
#include "json.hpp"
#include "options.hpp"

namespace {

using namespace vantoro;

constexpr std::string_view kBridgeScript = "harness_bridge.js";
constexpr std::string_view kKeyPlaceholder = "\"__VANTORO_BRIDGE_KEY__\"";
constexpr std::string_view kGithubPlaceholder = "\"__VANTORO_GITHUB_URL__\"";

// The bridge script with the launch key written in as a JS string ('<' escaped so the text can
// never close its <script> element).
Result<std::string> bridge_script_with_key(const std::string& key) {
  const auto* script = assets::find_host_script(assets::embedded_host_scripts(), kBridgeScript);
  if (!script) return HostError::msg("the host scripts have no " + std::string(kBridgeScript));
  std::string text(script->source);
  size_t at = text.find(kKeyPlaceholder);
  if (at == std::string::npos) return HostError::msg(std::string(kBridgeScript) + " has no key placeholder");
  std::string literal;
  for (char c : Json(key).dump()) literal += c == '<' ? std::string("\\u003c") : std::string(1, c);
  text.replace(at, kKeyPlaceholder.size(), literal);
  return text;
}

// The page-side GitHub address: the stand-in's with --github-url, else "" (the page's own default).
Result<std::string> with_github_url(std::string script, const std::optional<std::string>& url) {
  size_t at = script.find(kGithubPlaceholder);
  if (at == std::string::npos) return HostError::msg(std::string(kBridgeScript) + " has no GitHub placeholder");
  script.replace(at, kGithubPlaceholder.size(), Json(url.value_or("")).dump());
  return script;
}

void send_json(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json; charset=utf-8");
}

// POST /invoke: {"key", "cmd", "args"} in, the key first; {"ok": value} or {"err": value} out.
void handle_invoke(bridge::Dispatcher& dispatcher, const httplib::Request& req, httplib::Response& res) {
  auto decoded = bridge::decode_request(req.body, dispatcher.key());
  if (auto* fault = std::get_if<bridge::RequestFault>(&decoded)) {
    using Kind = bridge::RequestFault::Kind;
    const int status = fault->kind == Kind::Refused ? 403 : fault->kind == Kind::TooLarge ? 413 : 400;
    return send_json(res, status, {{"err", fault->text}});
  }
  auto& request = std::get<bridge::BridgeRequest>(decoded);
  if (request.kind != "invoke") return send_json(res, 400, {{"err", "unknown bridge message kind"}});

  bridge::Reply reply = dispatcher.call(dispatcher.key(), request.cmd, request.args);
  res.status = reply.status == bridge::Reply::Status::Refused ? 403 : 200;
  res.set_header("Cache-Control", "no-store");
  res.set_content(reply.envelope(), "application/json; charset=utf-8");
}

// GET: the page table, with the bridge script first in every page's <head>.
void handle_page(const std::string& script, std::string_view script_hash, const std::optional<std::string>& backend,
                 const std::optional<std::string>& github,
                 const httplib::Request& req, httplib::Response& res) {
  std::string_view hashes[] = {script_hash};
  auto served = assets::serve(assets::embedded_assets(), req.target, hashes);
  if (!served) {
    res.status = 500;
    res.set_content(served.error().display(), "text/plain; charset=utf-8");
    return;
  }
  std::string body = std::move(served->body);
  if (served->csp) {
    body.insert(assets::html::head_insert_offset(body), "<script>" + script + "</script>");
    std::string csp = backend ? harness::admit_backend(*served->csp, *backend) : *served->csp;
    res.set_header("Content-Security-Policy", github ? harness::admit_source(csp, *github) : csp);
  }
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-cache");
  res.set_content(std::move(body), served->content_type.c_str());
}

// Only the loopback names of this server: a page on another site that rebinds its DNS name to
// 127.0.0.1 must not read pages that carry the bridge key.
bool host_allowed(const httplib::Request& req, int port) {
  std::string host = req.get_header_value("Host");
  std::string p = ":" + std::to_string(port);
  return host == "127.0.0.1" + p || host == "localhost" + p;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = harness::parse_options(argc, argv);
  if (!parsed) {
    std::cerr << "vantoro-harness: " << parsed.error().display() << "\n" << harness::kUsage;
    return 2;
  }
  harness::Options opts = std::move(parsed).value();
  if (opts.help) {
    std::cout << harness::kUsage;
    return 0;
  }

  // Every thread started from here on inherits the mask; the main thread alone waits for them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  app::HostOptions host_options;
  host_options.key = opts.key;
  host_options.data_dir = opts.data_dir;
  if (opts.anthropic_url) host_options.urls.anthropic = *opts.anthropic_url;
  if (opts.github_url) host_options.urls.github = *opts.github_url;
  if (opts.source_manifest_url) host_options.urls.source_manifest = *opts.source_manifest_url;
  app::Host host(std::move(host_options));
  if (auto opened = host.open_store(); !opened) {
    std::cerr << opened.error().display() << "\n";
    return 1;
  }
  bridge::Dispatcher& dispatcher = host.dispatcher();
  const std::string& key = host.key();

  // The page reaches the GitHub stand-in itself, so its origin (the address without a path) joins
  // the policy; anything a policy could misread is refused.
  std::optional<std::string> github_origin;
  if (opts.github_url) {
    const std::string& u = *opts.github_url;
    size_t host = u.find("://");
    github_origin = harness::backend_origin(u.substr(0, host == std::string::npos ? 0 : u.find('/', host + 3)));
    if (!github_origin) {
      std::cerr << "vantoro-harness: --github-url has a host the pages' policy cannot hold\n";
      return 2;
    }
  }
  auto script = bridge_script_with_key(key);
  if (script) script = with_github_url(std::move(script).value(), opts.github_url);
  if (!script) {
    std::cerr << "vantoro-harness: " << script.error().display() << "\n";
    return 1;
  }
  const std::string script_hash = assets::csp_sha256(*script);

  httplib::Server server;
  // A kept-alive connection holds one of httplib's few workers until it idles out, so a burst of
  // calls from the page and a test would queue for seconds; over loopback a fresh connection per
  // request costs next to nothing. Headers and body go out as two writes, which Nagle would hold.
  server.set_keep_alive_max_count(1);
  server.set_tcp_nodelay(true);
  // Longer bodies are refused from their Content-Length, before they are read.
  server.set_payload_max_length(bridge::kMaxRequestBytes);
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (res.status != 413 || !res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    send_json(res, 413, {{"err", bridge::request_too_large_text()}});
    return httplib::Server::HandlerResponse::Handled;
  }));
  int port = 0;
  server.set_pre_routing_handler([&port](const httplib::Request& req, httplib::Response& res) {
    // httplib would re-compress every answer at its top Brotli level (seconds for the main
    // bundle); over loopback plain bytes are far faster. The request object is httplib's own.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    if (host_allowed(req, port)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 421;
    res.set_content("unexpected Host header\n", "text/plain; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.Post("/invoke", [&dispatcher](const httplib::Request& req, httplib::Response& res) {
    handle_invoke(dispatcher, req, res);
  });
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    handle_page(*script, script_hash, opts.backend_url, github_origin, req, res);
  });

  if (opts.port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (server.bind_to_port("127.0.0.1", opts.port)) {
    port = opts.port;
  } else {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "vantoro-harness: cannot listen on 127.0.0.1:" << opts.port << "\n";
    return 1;
  }

  std::thread listener([&server] { server.listen_after_bind(); });
  // stop() is a no-op until the loop runs, so a stop signal right after the ready line would be lost.
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::cout << "vantoro-harness ready http://127.0.0.1:" << port << "/ key=" << key << std::endl;

  int sig = 0;
  sigwait(&stop_signals, &sig);
  // Outside calls in flight give up first: their requests answer, so the server can stop.
  dispatcher.stop();
  server.stop();
  listener.join();
  return 0;
}
