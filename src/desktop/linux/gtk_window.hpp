// The GTK 3 + WebKitGTK 4.1 window with its web view, and the GTK side of the platform.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/platform.hpp"

namespace vantoro::desktop::gtk {

// Ties the neutral window API to a GTK window holding a WebKit view. Scheme, scripts and message
// channel are stored first, because create() expects them to be set already; load() then starts
// the page. From there control comes back through the static signal handlers, which work on the
// same object's stored callbacks, while GtkPlatform runs the main loop until quit().
class GtkPlatform;

class GtkWebWindow final : public WebWindow {
 public:
  explicit GtkWebWindow(GtkPlatform& platform) : platform_(platform) {}
  ~GtkWebWindow() override;

  void register_scheme(const std::string& scheme, SchemeHandler handler) override;
  void add_document_start_script(std::string source) override;
  void set_message_handler(const std::string& channel, MessageHandler handler) override;
  // Keeps a single callback, so a later call replaces the earlier one. The same holds for
  // on_page_loaded, where a second listener would displace the probe's hook.
  void on_state_changed(std::function<void(WindowState)> fn) override { state_changed_ = std::move(fn); }
  void on_page_loaded(std::function<void()> fn) override { page_loaded_ = std::move(fn); }

  Result<void> create(const WindowConfig& config) override;
  void load(const std::string& url) override;
  void run_page_script(const std::string& body, std::function<void(Result<std::string>)> done) override;
  void eval_page_script(const std::string& source) override;

  void minimize() override;
  void unminimize() override;
  void maximize() override;
  void unmaximize() override;
  void toggle_maximize() override;
  void show() override;
  void focus() override;
  void close() override;
  void start_dragging() override;
  void set_fullscreen(bool on) override;
  void set_always_on_top(bool on) override;
  WindowState state() const override;

  // Gives null while window_ is unset, which is its state from construction, so callers must check
  // before using it as a dialog parent.
  GtkWindow* native() const { return window_ ? GTK_WINDOW(window_) : nullptr; }

 private:
  // GTK signals call plain C functions, so the handlers are static and get their object through
  // the untyped last argument.
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self);
  // Here and in the dialog and permission handlers, returning TRUE ends the signal's handling,
  // while FALSE lets WebKit's default go on.
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  void report_state();

  // A reference, so the platform must outlive the window; main() declares it first and therefore
  // destroys it last.
  GtkPlatform& platform_;
  std::string scheme_;
  SchemeHandler scheme_handler_;
  std::vector<std::string> scripts_;
  std::string channel_;
  MessageHandler message_handler_;
  std::function<void(WindowState)> state_changed_;
  std::function<void()> page_loaded_;

  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GdkEvent* last_press_ = nullptr;  // the press a page's "start dragging" refers to
  WindowState last_state_{};
  bool maximized_ = false;
};

class GtkPlatform final : public Platform {
 public:
  std::unique_ptr<WebWindow> make_window() override;
  std::unique_ptr<DesktopServices> make_services(WebWindow* parent) override;
  void on_loop_started(std::function<void()> fn) override;
  int run() override;
  // The code passed here becomes run()'s result and then main()'s: quit(3) ends the process with
  // status 3.
  void quit(int code) override;

 private:
  int exit_code_ = 0;
  bool running_ = false;
  bool quit_requested_ = false;
};

// Takes the concrete class because native() isn't part of WebWindow.
std::unique_ptr<DesktopServices> make_gtk_services(GtkWebWindow* parent);

}  // namespace vantoro::desktop::gtk
