// The GTK 3 + WebKitGTK 4.1 window: web view, page scheme, message channel, policies, window control.
#include "desktop/linux/gtk_window.hpp"

#include <libsoup/soup.h>

#include <filesystem>
#include <memory>

#include "assets/serve.hpp"

namespace vantoro::desktop::gtk {
namespace {

// Hosts a page in a WebKit view inside a GTK window and carries requests, messages and answers
// between them. The scheme, channel and start scripts are only stored until create reads them, so
// they must be set before it. Page events arrive in static callbacks that get the window as user
// data, and later answers travel in heap objects owned by the C callbacks. Destroying the window
// clears its pointers, after which window control calls do nothing, and asks the platform to quit.
// GtkPlatform starts and stops the main loop.
std::string to_std(const char* s) { return s ? std::string(s) : std::string(); }

// A page message waiting for its answer. The reply object belongs to the UI thread, so an answer
// computed elsewhere travels there first.
struct PendingReply {
  // This and the context are references taken in on_script_message and given up in finish_reply.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  MessageAnswer answer;
};

// Takes over the PendingReply and releases both references it carries, so an answer function must
// be called exactly once for each message: without a call the references stay held, and a second
// one would use released objects.
gboolean finish_reply(gpointer data) {
  std::unique_ptr<PendingReply> p(static_cast<PendingReply*>(data));
  if (p->answer.refused) {
    webkit_script_message_reply_return_error_message(p->reply, p->answer.text.c_str());
  } else {
    // One string value straight from the answer's bytes; the page's bridge script parses it.
    JSCValue* value = jsc_value_new_string(p->context, p->answer.text.c_str());
    webkit_script_message_reply_return_value(p->reply, value);
    g_object_unref(value);
  }
  webkit_script_message_reply_unref(p->reply);
  g_object_unref(p->context);
  return G_SOURCE_REMOVE;
}

// The page-scheme request is answered on the UI thread, once.
void finish_scheme(WebKitURISchemeRequest* request, SchemeResponse r) {
  // g_bytes_new copies the body, so the stream does not depend on r, which ends with this
  // function.
  GBytes* bytes = g_bytes_new(r.body.data(), r.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(r.body.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(r.status), nullptr);
  // "text/html; charset=utf-8" gives "text/html" here, while the header below keeps the full
  // value. Without a semicolon find returns npos and substr takes the whole string.
  std::string mime = r.content_type.substr(0, r.content_type.find(';'));
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", r.content_type.c_str());
  for (const auto& [name, value] : r.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  // Drops the reference taken in on_scheme_request, after the last use of the request.
  g_object_unref(request);
}

// With an error code passed in, a missing /dev/dri gives an empty iteration and so false instead
// of an exception. The rfind at position 0 is a prefix test: renderD128 matches, card0 does not.
bool has_render_node() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

GtkWebWindow::~GtkWebWindow() {
  if (last_press_) gdk_event_free(last_press_);
  if (window_) {
    // The handlers go first: otherwise gtk_widget_destroy would call on_destroy on an object being
    // destructed and make the platform quit. After a close by the user window_ is already null and
    // this block is skipped.
    g_signal_handlers_disconnect_by_data(window_, this);
    if (view_) g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);
  }
}

void GtkWebWindow::register_scheme(const std::string& scheme, SchemeHandler handler) {
  scheme_ = scheme;
  scheme_handler_ = std::move(handler);
}

void GtkWebWindow::add_document_start_script(std::string source) { scripts_.push_back(std::move(source)); }

void GtkWebWindow::set_message_handler(const std::string& channel, MessageHandler handler) {
  channel_ = channel;
  message_handler_ = std::move(handler);
}

Result<void> GtkWebWindow::create(const WindowConfig& config) {
  WebKitWebsiteDataManager* data = nullptr;
  // With a directory, site data and cache survive a restart; the ephemeral manager writes none of
  // it to disk.
  if (config.webview_data_dir) {
    const std::string base = config.webview_data_dir->string();
    const std::string cache = (*config.webview_data_dir / "cache").string();
    data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory",
                                           cache.c_str(), nullptr);
  } else {
    data = webkit_website_data_manager_new_ephemeral();
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  // The context holds its own reference to the data manager, so this one can go.
  g_object_unref(data);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  if (!scheme_.empty()) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Secure: a trustworthy origin for storage and fetch; CORS-enabled: module scripts load from it.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme_.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_.c_str());
    webkit_web_context_register_uri_scheme(context, scheme_.c_str(), &GtkWebWindow::on_scheme_request, this, nullptr);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Start scripts are added in the order they were registered. They run in the top frame only, so
  // embedded frames do not get them.
  for (const auto& source : scripts_) {
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  if (!channel_.empty()) {
    // No view exists yet to own the content manager and the context, so this early return has to
    // release both itself.
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, channel_.c_str(), nullptr)) {
      g_object_unref(content);
      g_object_unref(context);
      return HostError::msg("cannot register the bridge channel");
    }
    // The channel name is the signal's detail, so messages posted to another channel do not reach
    // on_script_message.
    std::string signal = "script-message-with-reply-received::" + channel_;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&GtkWebWindow::on_script_message), this);
  }

  // Both properties can be set only at construction, hence g_object_new. The view keeps its own
  // references, and the local ones are dropped right after.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                       nullptr));
  g_object_unref(content);
  g_object_unref(context);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  // Without a GPU render node the accelerated path draws nothing (plain X servers, some VMs);
  // CPU rendering is what shows the page there.
  if (!has_render_node())
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  // No default context menu (reload, inspect, open link in new window) in the product.
  g_signal_connect(view_, "context-menu", G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                                          WebKitHitTestResult*, gpointer) -> gboolean { return TRUE; }),
                   nullptr);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkWebWindow::on_decide_policy), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(&GtkWebWindow::on_script_dialog), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(&GtkWebWindow::on_permission_request), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkWebWindow::on_load_changed), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(&GtkWebWindow::on_button_press), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* win = GTK_WINDOW(window_);
  gtk_window_set_title(win, config.title.c_str());
  gtk_window_set_role(win, config.label.c_str());
  gtk_window_set_default_size(win, config.width, config.height);
  // GDK_HINT_MIN_SIZE makes GTK read only the two minimum fields; the zeros in the rest have no
  // effect.
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(win, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(win, config.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_decorated(win, config.decorations);
  gtk_window_set_resizable(win, config.resizable);
  gtk_window_set_accept_focus(win, config.focusable);
  gtk_window_set_focus_on_map(win, config.focusable);
  // The container takes the view's floating reference. From here the window owns the view, so
  // destroying the window ends both and view_ needs no unref.
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkWebWindow::on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&GtkWebWindow::on_window_state), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(&GtkWebWindow::on_destroy), this);

  // The view is shown even when the window stays hidden, so a later show() has only the window to
  // show.
  gtk_widget_show(GTK_WIDGET(view_));
  if (config.visible) gtk_widget_show(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return {};
}

void GtkWebWindow::load(const std::string& url) {
  if (view_) webkit_web_view_load_uri(view_, url.c_str());
}

void GtkWebWindow::on_scheme_request(WebKitURISchemeRequest* request, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // The handler may answer after this callback has returned, so the request needs a reference of
  // its own until finish_scheme.
  g_object_ref(request);
  // Kept percent-encoded and unchecked: decoding is the asset lookup's job, and only once.
  auto [host, path] = assets::split_url(to_std(webkit_uri_scheme_request_get_uri(request)));
  // Copies of the responder share the flag through the shared_ptr, so a second call on any copy is
  // ignored. Without it the request would be finished and unreferenced twice.
  auto respond = [request, done = std::make_shared<bool>(false)](SchemeResponse r) {
    if (*done) return;
    *done = true;
    finish_scheme(request, std::move(r));
  };
  self->scheme_handler_(std::move(host), std::move(path), std::move(respond));
}

gboolean GtkWebWindow::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                         gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // Both references have to outlive this callback, because the answer may come long after it
  // returns.
  WebKitScriptMessageReply* held = webkit_script_message_reply_ref(reply);
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  // Runs at once on the UI thread, otherwise queued to it.
  AnswerFn answer = [held, context](MessageAnswer a) {
    g_main_context_invoke(nullptr, finish_reply, new PendingReply{held, context, std::move(a)});
  };
  std::string body;
  // A message that is not a string goes on as an empty body, so the handler still runs and can
  // answer the page.
  if (jsc_value_is_string(value)) {
    char* s = jsc_value_to_string(value);
    body = s;
    g_free(s);
  }
  self->message_handler_(std::move(body), std::move(answer));
  // TRUE tells WebKit that the reply is taken care of, even if it comes later.
  return TRUE;
}

gboolean GtkWebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                        gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // The cast below is valid only for these two decision types. For others, such as a response
  // decision, FALSE leaves WebKit's default in place.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  auto* nav_decision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav_decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const std::string url = to_std(webkit_uri_request_get_uri(request));
  const std::string scheme = url.substr(0, url.find(':'));

  // The decision type is tested too: a new-window request is refused even for the app's own
  // scheme.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (scheme == self->scheme_ || scheme == "about"))
    return FALSE;
  // Nothing else opens inside the app: no second window, no foreign page in this one. Which links
  // go to the system browser is the link rule's call alone.
  webkit_policy_decision_ignore(decision);
  // TRUE keeps WebKit from applying its default after the decision has been ignored.
  return TRUE;
}

gboolean GtkWebWindow::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  const auto type = webkit_script_dialog_get_dialog_type(dialog);
  // Prompt and before-unload dialogs are left to WebKit's own handling.
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;
  const bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  GtkWidget* box = gtk_message_dialog_new(self->native(), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                          confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s",
                                          webkit_script_dialog_get_message(dialog));
  gtk_window_set_title(GTK_WINDOW(box), "Vantoro");
  // The page script stays blocked until the dialog is closed below.
  webkit_script_dialog_ref(dialog);
  g_signal_connect(box, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                     auto* script_dialog = static_cast<WebKitScriptDialog*>(data);
                     // Only OK confirms; Cancel and closing the box both give false. An alert has
                     // no such result to set.
                     if (webkit_script_dialog_get_dialog_type(script_dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM)
                       webkit_script_dialog_confirm_set_confirmed(script_dialog, response == GTK_RESPONSE_OK);
                     // Closing lets the page script continue, so the confirm result must be set
                     // before it. The reference taken above is dropped last.
                     webkit_script_dialog_close(script_dialog);
                     webkit_script_dialog_unref(script_dialog);
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   dialog);
  gtk_widget_show(box);
  return TRUE;
}

gboolean GtkWebWindow::on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  // Notifications are part of the app; camera, location and the rest are not.
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  // Both branches have settled the request, and TRUE says so to WebKit.
  return TRUE;
}

void GtkWebWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // Runs for each finished load, reloads included, so the callback must cope with being called
  // again.
  if (event == WEBKIT_LOAD_FINISHED && self->page_loaded_) self->page_loaded_();
}

gboolean GtkWebWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // Only the latest press is kept, as a copy, because GTK's event is valid just during the signal.
  // start_dragging uses it later, and the destructor frees the last one.
  if (self->last_press_) gdk_event_free(self->last_press_);
  self->last_press_ = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
  // FALSE lets the press continue to the page as a normal click.
  return FALSE;
}

gboolean GtkWebWindow::on_configure(GtkWidget*, GdkEventConfigure*, gpointer self_ptr) {
  // This event also comes when the window only moves; report_state drops those because neither
  // size nor maximized state differs.
  static_cast<GtkWebWindow*>(self_ptr)->report_state();
  return FALSE;
}

gboolean GtkWebWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // Stored before the report, because state() reads the maximized flag from this field.
  self->maximized_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  self->report_state();
  return FALSE;
}

void GtkWebWindow::on_destroy(GtkWidget*, gpointer self_ptr) {
  auto* self = static_cast<GtkWebWindow*>(self_ptr);
  // Both widgets are going away, so the pointers are cleared before quit; the destructor and the
  // control methods test them.
  self->window_ = nullptr;
  self->view_ = nullptr;
  // Closing the window ends the program.
  self->platform_.quit(0);
}

// Configure and window-state events both end here, and one user action can cause several. Only a
// difference in maximized state, width or height goes on to the callback.
void GtkWebWindow::report_state() {
  WindowState now = state();
  if (now.maximized == last_state_.maximized && now.width == last_state_.width && now.height == last_state_.height)
    return;
  // Saved before the callback, so an event that the callback itself sets off is compared with the
  // new state.
  last_state_ = now;
  if (state_changed_) state_changed_(now);
}

WindowState GtkWebWindow::state() const {
  WindowState s;
  // Without a window, before create or after destruction, the default state is returned.
  if (!window_) return s;
  s.maximized = maximized_;
  gtk_window_get_size(GTK_WINDOW(window_), &s.width, &s.height);
  return s;
}

// The body is run as an async function: it hands back its result with return, and a promise is
// awaited before done is called. Without a view done gets an error at once.
void GtkWebWindow::run_page_script(const std::string& body, std::function<void(Result<std::string>)> done) {
  if (!view_) return done(HostError::msg("no web view"));
  auto* data = new std::function<void(Result<std::string>)>(std::move(done));
  webkit_web_view_call_async_javascript_function(
      view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer user) {
        std::unique_ptr<std::function<void(Result<std::string>)>> cb(
            static_cast<std::function<void(Result<std::string>)>*>(user));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        // No value means that the script threw or the call failed; the error's message is copied
        // before the error is freed.
        if (!value) {
          std::string message = error ? error->message : "script failed";
          if (error) g_error_free(error);
          (*cb)(HostError::msg(message));
          return;
        }
        // undefined has no JSON form, so a script that returns nothing answers with the text
        // "null".
        std::string text = "null";
        if (!jsc_value_is_undefined(value)) {
          char* json = jsc_value_to_json(value, 0);
          if (json) text = json;
          g_free(json);
        }
        g_object_unref(value);
        (*cb)(std::move(text));
      },
      data);
}

// No callback is given, so the result and any script error are dropped; run_page_script is the way
// to get them.
void GtkWebWindow::eval_page_script(const std::string& source) {
  if (view_)
    webkit_web_view_evaluate_javascript(view_, source.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GtkWebWindow::minimize() {
  if (window_) gtk_window_iconify(GTK_WINDOW(window_));
}
void GtkWebWindow::unminimize() {
  if (window_) gtk_window_deiconify(GTK_WINDOW(window_));
}
// A request to the window manager, which acts on it later or not at all. maximized_ therefore
// changes only when the window-state event arrives.
void GtkWebWindow::maximize() {
  if (window_) gtk_window_maximize(GTK_WINDOW(window_));
}
void GtkWebWindow::unmaximize() {
  if (window_) gtk_window_unmaximize(GTK_WINDOW(window_));
}
void GtkWebWindow::toggle_maximize() {
  if (!window_) return;
  if (gtk_window_is_maximized(GTK_WINDOW(window_)))
    gtk_window_unmaximize(GTK_WINDOW(window_));
  else
    gtk_window_maximize(GTK_WINDOW(window_));
}
void GtkWebWindow::show() {
  if (window_) gtk_widget_show(window_);
}
// Present also shows a hidden window and raises it, so this does more than move the keyboard
// focus.
void GtkWebWindow::focus() {
  if (window_) gtk_window_present(GTK_WINDOW(window_));
}
// Acts like the title bar's close button: GTK destroys the window later from the main loop, and
// on_destroy then ends the program.
void GtkWebWindow::close() {
  if (window_) gtk_window_close(GTK_WINDOW(window_));
}
void GtkWebWindow::set_fullscreen(bool on) {
  if (!window_) return;
  if (on)
    gtk_window_fullscreen(GTK_WINDOW(window_));
  else
    gtk_window_unfullscreen(GTK_WINDOW(window_));
}
void GtkWebWindow::set_always_on_top(bool on) {
  if (window_) gtk_window_set_keep_above(GTK_WINDOW(window_), on);
}

void GtkWebWindow::start_dragging() {
  // The title bar's press reached the web view first; the window manager takes over from it.
  if (!window_ || !last_press_ || last_press_->type != GDK_BUTTON_PRESS) return;
  // Double clicks arrive through the same signal with another event type, so the test above keeps
  // them from starting a move. The window manager needs the button, root position and time of the
  // original press to take over the pointer.
  const GdkEventButton& press = last_press_->button;
  gtk_window_begin_move_drag(GTK_WINDOW(window_), static_cast<gint>(press.button), static_cast<gint>(press.x_root),
                             static_cast<gint>(press.y_root), press.time);
}

// ---- process-wide part

std::unique_ptr<WebWindow> GtkPlatform::make_window() { return std::make_unique<GtkWebWindow>(*this); }

// The cast gives null for a missing parent and for a window of another kind; the services then
// work without a parent.
std::unique_ptr<DesktopServices> GtkPlatform::make_services(WebWindow* parent) {
  return make_gtk_services(dynamic_cast<GtkWebWindow*>(parent));
}

// Queued as an idle source, so fn runs on the UI thread once the loop is turning, and removes
// itself after that one run.
void GtkPlatform::on_loop_started(std::function<void()> fn) {
  auto* data = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      +[](gpointer user) -> gboolean {
        std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(user));
        (*f)();
        return G_SOURCE_REMOVE;
      },
      data, nullptr);
}

int GtkPlatform::run() {
  // A quit before the loop starts has nothing to stop, so it is remembered in the flag and
  // answered here without entering gtk_main.
  if (quit_requested_) return exit_code_;
  running_ = true;
  gtk_main();
  running_ = false;
  return exit_code_;
}

// The first call wins: after quit(3), the quit(0) from on_destroy changes nothing and run returns
// 3. gtk_main_quit is called only while the loop runs.
void GtkPlatform::quit(int code) {
  if (quit_requested_) return;
  quit_requested_ = true;
  exit_code_ = code;
  if (running_) gtk_main_quit();
}

}  // namespace vantoro::desktop::gtk

namespace vantoro::desktop {

// gtk_init_check returns failure where gtk_init would end the process, so a missing display
// becomes an error the caller can report. It has to succeed before a window is made.
Result<std::unique_ptr<Platform>> make_platform() {
  // No argv: the product takes no command line, and GTK's own options stay unparsed too.
  if (!gtk_init_check(nullptr, nullptr)) return HostError::msg("cannot open the display");
  return std::unique_ptr<Platform>(std::make_unique<gtk::GtkPlatform>());
}

}  // namespace vantoro::desktop
