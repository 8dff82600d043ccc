// The neutral window / web-view / desktop-services API; each platform implements it once (linux/).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error.hpp"
#include "json.hpp"

namespace vantoro::desktop {

struct WindowConfig {
  std::string label = "main";
  std::string title = "Vantoro";
  int width = 1400;
  int height = 900;
  int min_width = 1100;
  int min_height = 700;
  bool centered = true;
  bool decorations = false;
  bool resizable = true;
  bool visible = true;
  bool focusable = true;
  // Where the web view keeps its own data (local storage); nullopt keeps it in memory only.
  std::optional<std::filesystem::path> webview_data_dir;
};

// One answer to a request under the page scheme.
struct SchemeResponse {
  int status = 200;
  std::string content_type;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};
using SchemeRespond = std::function<void(SchemeResponse)>;
// Gets the request's host and path (e.g. "app", "/interviews") and answers through `respond`
// exactly once, possibly later, always on the UI thread.
using SchemeHandler = std::function<void(std::string host, std::string path, SchemeRespond respond)>;

// The settled answer to one page message, as bytes: `text` is the value the page's promise gets
// (the bridge's {"ok":…} or {"err":…} text), or, when `refused`, the message it rejects with.
struct MessageAnswer {
  std::string text;
  bool refused = false;
};
// Called at most once, from any thread; the platform carries the answer to the UI thread.
using AnswerFn = std::function<void(MessageAnswer)>;
// Gets the message text the page posted and answers it through `answer`.
using MessageHandler = std::function<void(std::string body, AnswerFn answer)>;

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct FileDialogOptions {
  std::string title;
  std::string default_path;  // a file name or a full path
  std::vector<FileFilter> filters;
};

struct WindowState {
  bool maximized = false;
  int width = 0;
  int height = 0;
};

// The one window with its web view. All calls on the UI thread.
class WebWindow {
 public:
  virtual ~WebWindow() = default;

  // Before create(): the page scheme, document-start scripts and the message channel.
  virtual void register_scheme(const std::string& scheme, SchemeHandler handler) = 0;
  virtual void add_document_start_script(std::string source) = 0;
  virtual void set_message_handler(const std::string& channel, MessageHandler handler) = 0;
  // Called when the window's size or maximised state changes.
  virtual void on_state_changed(std::function<void(WindowState)> fn) = 0;
  // Called once the start page has finished loading.
  virtual void on_page_loaded(std::function<void()> fn) = 0;

  virtual Result<void> create(const WindowConfig& config) = 0;
  virtual void load(const std::string& url) = 0;

  // Runs `body` as an async function in the page; answers its JSON result or its error text.
  virtual void run_page_script(const std::string& body, std::function<void(Result<std::string>)> done) = 0;
  // Runs `source` in the page without waiting for a result (host events).
  virtual void eval_page_script(const std::string& source) = 0;

  virtual void minimize() = 0;
  virtual void unminimize() = 0;
  virtual void maximize() = 0;
  virtual void unmaximize() = 0;
  virtual void toggle_maximize() = 0;
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void close() = 0;
  virtual void start_dragging() = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual void set_always_on_top(bool on) = 0;
  virtual WindowState state() const = 0;
};

// Native dialogs, the URL opener and notifications.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Answers the chosen path, or nullopt when the user cancels.
  virtual void pick_file(bool save, const FileDialogOptions& options,
                         std::function<void(std::optional<std::string>)> done) = 0;
  virtual void message_box(const std::string& title, const std::string& message,
                           std::function<void()> done) = 0;
  // Hands a URL to the system's default handler (the caller checks the scheme).
  virtual Result<void> open_uri(const std::string& url) = 0;
  // "granted", "denied" or "default".
  virtual std::string notification_permission() = 0;
  virtual void notify(const std::string& title, const std::string& body,
                      std::function<void(Result<void>)> done) = 0;
};

// The UI toolkit's process-wide part: start-up, the main loop, the end.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<WebWindow> make_window() = 0;
  // `parent` is the window dialogs are modal to (may be null).
  virtual std::unique_ptr<DesktopServices> make_services(WebWindow* parent) = 0;
  // Runs `fn` once, as soon as the main loop runs.
  virtual void on_loop_started(std::function<void()> fn) = 0;
  // Runs the main loop until quit(); returns the exit code.
  virtual int run() = 0;
  virtual void quit(int code) = 0;
};

// Initialises the toolkit (no application options are parsed) or says why it cannot.
Result<std::unique_ptr<Platform>> make_platform();

}  // namespace vantoro::desktop
