// The permitted desktop operations: argument checks, then one call into the platform each.
#include "desktop/desktop_ops.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>

namespace vantoro::desktop {
namespace {

// Same wording as the command bridge's argument failures, so pages show one form.
std::string arg_error(std::string_view op, std::string_view key, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(op) + "`: " + std::string(why);
}

const Json* field(const Json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

Result<bool> req_bool(std::string_view op, const Json& args, const char* key) {
  const Json* v = field(args, key);
  if (!v) return HostError::msg(arg_error(op, key, "command " + std::string(op) + " missing required key " + key));
  if (!v->is_boolean()) return HostError::msg(arg_error(op, key, std::string("invalid type: ") + v->type_name() + ", expected a boolean"));
  return v->get<bool>();
}

Result<std::string> opt_text(std::string_view op, const Json& args, const char* key) {
  const Json* v = field(args, key);
  if (!v) return std::string();
  if (!v->is_string()) return HostError::msg(arg_error(op, key, std::string("invalid type: ") + v->type_name() + ", expected a string"));
  return v->get<std::string>();
}

Result<std::string> req_text(std::string_view op, const Json& args, const char* key) {
  if (!field(args, key)) return HostError::msg(arg_error(op, key, "command " + std::string(op) + " missing required key " + key));
  return opt_text(op, args, key);
}

Result<FileDialogOptions> file_options(std::string_view op, const Json& args) {
  FileDialogOptions o;
  auto title = opt_text(op, args, "title");
  if (!title) return title.error();
  o.title = *title;
  auto def = opt_text(op, args, "defaultPath");
  if (!def) return def.error();
  o.default_path = *def;
  if (const Json* filters = field(args, "filters")) {
    const auto bad = [&] {
      return HostError::msg(arg_error(op, "filters", "expected an array of { name, extensions: string[] }"));
    };
    if (!filters->is_array()) return bad();
    for (const auto& f : *filters) {
      if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("extensions") ||
          !f["extensions"].is_array())
        return bad();
      FileFilter ff{f["name"].get<std::string>(), {}};
      for (const auto& e : f["extensions"]) {
        if (!e.is_string()) return bad();
        ff.extensions.push_back(e.get<std::string>());
      }
      o.filters.push_back(std::move(ff));
    }
  }
  return o;
}

PageReply ok(Json v = nullptr) { return {true, std::move(v)}; }
PageReply fail(const HostError& e) { return {false, Json(e.display())}; }

using Op = std::function<void(WebWindow&, DesktopServices&, std::string_view, const Json&, ReplyFn&)>;

// A window operation without arguments that answers null.
Op window_op(void (WebWindow::*fn)()) {
  return [fn](WebWindow& w, DesktopServices&, std::string_view, const Json&, ReplyFn& reply) {
    (w.*fn)();
    reply(ok());
  };
}

Op window_flag_op(void (WebWindow::*fn)(bool)) {
  return [fn](WebWindow& w, DesktopServices&, std::string_view op, const Json& args, ReplyFn& reply) {
    auto v = req_bool(op, args, "value");
    if (!v) return reply(fail(v.error()));
    (w.*fn)(*v);
    reply(ok());
  };
}

Op pick_op(bool save) {
  return [save](WebWindow&, DesktopServices& s, std::string_view op, const Json& args, ReplyFn& reply) {
    auto o = file_options(op, args);
    if (!o) return reply(fail(o.error()));
    s.pick_file(save, *o, [reply](std::optional<std::string> path) {
      reply(ok(path ? Json(*path) : Json(nullptr)));
    });
  };
}

const std::map<std::string, Op, std::less<>>& ops() {
  static const std::map<std::string, Op, std::less<>> table = {
      {"window_minimize", window_op(&WebWindow::minimize)},
      {"window_maximize", window_op(&WebWindow::maximize)},
      {"window_unmaximize", window_op(&WebWindow::unmaximize)},
      {"window_toggle_maximize", window_op(&WebWindow::toggle_maximize)},
      {"window_unminimize", window_op(&WebWindow::unminimize)},
      {"window_show", window_op(&WebWindow::show)},
      {"window_set_focus", window_op(&WebWindow::focus)},
      {"window_close", window_op(&WebWindow::close)},
      {"window_start_dragging", window_op(&WebWindow::start_dragging)},
      {"window_set_fullscreen", window_flag_op(&WebWindow::set_fullscreen)},
      {"window_set_always_on_top", window_flag_op(&WebWindow::set_always_on_top)},
      {"window_is_maximized",
       [](WebWindow& w, DesktopServices&, std::string_view, const Json&, ReplyFn& reply) {
         reply(ok(w.state().maximized));
       }},
      {"dialog_open", pick_op(false)},
      {"dialog_save", pick_op(true)},
      {"dialog_message",
       [](WebWindow&, DesktopServices& s, std::string_view op, const Json& args, ReplyFn& reply) {
         auto title = opt_text(op, args, "title");
         if (!title) return reply(fail(title.error()));
         auto message = req_text(op, args, "message");
         if (!message) return reply(fail(message.error()));
         s.message_box(*title, *message, [reply] { reply(ok()); });
       }},
      {"open_url",
       [](WebWindow&, DesktopServices& s, std::string_view op, const Json& args, ReplyFn& reply) {
         auto url = req_text(op, args, "url");
         if (!url) return reply(fail(url.error()));
         if (!url_scheme_allowed(*url)) return reply(fail(HostError::msg("Not allowed to open url " + *url)));
         auto r = s.open_uri(*url);
         reply(r ? ok() : fail(r.error()));
       }},
      {"notification_permission",
       [](WebWindow&, DesktopServices& s, std::string_view, const Json&, ReplyFn& reply) {
         reply(ok(s.notification_permission()));
       }},
      // Nothing to ask the user on this platform: the answer is whether notifications can be shown.
      {"notification_request",
       [](WebWindow&, DesktopServices& s, std::string_view, const Json&, ReplyFn& reply) {
         reply(ok(s.notification_permission()));
       }},
      {"notification_show",
       [](WebWindow&, DesktopServices& s, std::string_view op, const Json& args, ReplyFn& reply) {
         auto title = req_text(op, args, "title");
         if (!title) return reply(fail(title.error()));
         auto body = opt_text(op, args, "body");
         if (!body) return reply(fail(body.error()));
         s.notify(*title, *body, [reply](Result<void> r) { reply(r ? ok() : fail(r.error())); });
       }},
  };
  return table;
}

}  // namespace

bool url_scheme_allowed(std::string_view url) {
  // Control characters and spaces never belong in a URL handed to another program.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

void run_desktop_op(WebWindow& window, DesktopServices& services, std::string_view op, const Json& args,
                    ReplyFn reply) {
  const auto& table = ops();
  auto it = table.find(op);
  if (it == table.end()) {
    reply(fail(HostError::msg("Command " + std::string(op) + " not allowed by ACL")));
    return;
  }
  it->second(window, services, op, args, reply);
}

}  // namespace vantoro::desktop
