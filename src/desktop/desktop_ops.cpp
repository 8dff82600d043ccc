// The permitted desktop operations: the bridge's argument decoding, then one call into the platform each.
#include "desktop/desktop_ops.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "bridge/args.hpp"

namespace vantoro::desktop {
namespace {

using bridge::ArgKind;
using bridge::Args;

// Maps operation names to handlers, each paired with the argument list that its call is decoded
// against. run_desktop_op looks up the name, decodes and calls the handler; a failure at either of
// the first two steps goes to done before the window or services are touched. Window operations
// answer before they return, while dialogs and notification_show keep a copy of done and answer
// from a callback. The table is built on first use and stays constant.
Result<std::vector<FileFilter>> file_filters(std::string_view op, const Json& filters) {
  std::vector<FileFilter> out;
  if (filters.is_null()) return out;
  const auto bad = [&] {
    return HostError::msg("invalid args `filters` for command `" + std::string(op) +
                          "`: expected an array of { name, extensions: string[] }");
  };
  if (!filters.is_array()) return bad();
  // One malformed entry rejects the whole list, so a dialog never opens with part of its filters.
  for (const auto& f : filters) {
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("extensions") ||
        !f["extensions"].is_array())
      return bad();
    FileFilter ff{f["name"].get<std::string>(), {}};
    for (const auto& e : f["extensions"]) {
      if (!e.is_string()) return bad();
      ff.extensions.push_back(e.get<std::string>());
    }
    out.push_back(std::move(ff));
  }
  return out;
}

// Typed as Result<Json> so that it can stand opposite an error in the conditional expressions
// below.
Result<Json> null_result() { return Json(nullptr); }

using Run = std::function<void(WebWindow&, DesktopServices&, std::string_view op, const Args&, OpDone&)>;

// A handler reads its arguments by name, so each name it asks for has to be listed in args with
// the matching kind.
struct Op {
  std::vector<bridge::ArgSpec> args;
  Run run;
};

// A window operation without arguments that answers null.
Op window_op(void (WebWindow::*fn)()) {
  return {{}, [fn](WebWindow& w, DesktopServices&, std::string_view, const Args&, OpDone& done) {
            (w.*fn)();
            done(null_result());
          }};
}

// The page states the wanted state in `value` instead of toggling, so repeating a call asks for
// the same state again.
Op window_flag_op(void (WebWindow::*fn)(bool)) {
  return {{{"value", ArgKind::Bool}}, [fn](WebWindow& w, DesktopServices&, std::string_view, const Args& a, OpDone& done) {
            (w.*fn)(a.flag("value"));
            done(null_result());
          }};
}

// The flag is fixed when the table is built: dialog_open and dialog_save share the arguments and
// the handler and differ only in what pick_file is told.
Op pick_op(bool save) {
  return {{{"title", ArgKind::OptText}, {"defaultPath", ArgKind::OptText}, {"filters", ArgKind::OptValue}},
          [save](WebWindow&, DesktopServices& s, std::string_view op, const Args& a, OpDone& done) {
            // Checked before the dialog opens, so bad filters answer with an error naming the
            // operation. A null value gives an empty list.
            auto filters = file_filters(op, a.value("filters"));
            if (!filters) return done(filters.error());
            FileDialogOptions o{a.opt_text("title").value_or(""), a.opt_text("defaultPath").value_or(""),
                                std::move(filters).value()};
            // done is a reference to a parameter of run_desktop_op, which may have returned when
            // the dialog ends, so the callback holds a copy. An empty path is answered with null,
            // not with an error.
            s.pick_file(save, o, [done](std::optional<std::string> path) {
              done(path ? Json(*path) : Json(nullptr));
            });
          }};
}

// std::less<> lets find take the string_view name without building a std::string.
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
       {{}, [](WebWindow& w, DesktopServices&, std::string_view, const Args&, OpDone& done) {
          done(Json(w.state().maximized));
        }}},
      {"dialog_open", pick_op(false)},
      {"dialog_save", pick_op(true)},
      {"dialog_message",
       {{{"title", ArgKind::OptText}, {"message", ArgKind::Text}},
        [](WebWindow&, DesktopServices& s, std::string_view, const Args& a, OpDone& done) {
          s.message_box(a.opt_text("title").value_or(""), a.text("message"), [done] { done(null_result()); });
        }}},
      {"open_url",
       {{{"url", ArgKind::Text}}, [](WebWindow&, DesktopServices& s, std::string_view, const Args& a, OpDone& done) {
          // The scheme test stands before open_uri, so a refused URL never reaches the system
          // launcher. A launch that fails afterwards is answered with its own error.
          const std::string& url = a.text("url");
          if (!url_scheme_allowed(url)) return done(HostError::msg("Not allowed to open url " + url));
          auto r = s.open_uri(url);
          done(r ? null_result() : Result<Json>(r.error()));
        }}},
      {"notification_permission",
       {{}, [](WebWindow&, DesktopServices& s, std::string_view, const Args&, OpDone& done) {
          done(Json(s.notification_permission()));
        }}},
      // Nothing to ask the user on this platform: the answer is whether notifications can be shown.
      {"notification_request",
       {{}, [](WebWindow&, DesktopServices& s, std::string_view, const Args&, OpDone& done) {
          done(Json(s.notification_permission()));
        }}},
      {"notification_show",
       {{{"title", ArgKind::Text}, {"body", ArgKind::OptText}},
        [](WebWindow&, DesktopServices& s, std::string_view, const Args& a, OpDone& done) {
          s.notify(a.text("title"), a.opt_text("body").value_or(""), [done](Result<void> r) {
            done(r ? null_result() : Result<Json>(r.error()));
          });
        }}},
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
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char above 0x7F can have.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

void run_desktop_op(WebWindow& window, DesktopServices& services, std::string_view op, const Json& args,
                    OpDone done) {
  const auto& table = ops();
  auto it = table.find(op);
  if (it == table.end()) return done(HostError::msg("Command " + std::string(op) + " not allowed by ACL"));
  auto decoded = bridge::decode_args(op, it->second.args, args);
  if (!decoded) return done(decoded.error());
  // decoded and done end with this call, so a handler that answers later must copy what it still
  // needs.
  it->second.run(window, services, op, *decoded, done);
}

}  // namespace vantoro::desktop
