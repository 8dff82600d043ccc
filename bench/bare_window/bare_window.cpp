// The benchmarks' baseline: the least a WebKitGTK window can be — one page from a custom scheme and
// one message handler that answers with a string — timed the same way vantoro-probe times the app.
//
//   bare-window [--reply-file F] [--run SCRIPT] [--hardware] [--clock]
//
// --clock adds the least a one-second clock can be: one text node rewritten every second through a
// formatter made once, the baseline for idle CPU of a window that must show the time.
// stderr: "bare: start page loaded after X ms", "bare: first bridge answer after X ms", and with
// --run the script's awaited value as "bare: result JSON". The page's message handler answers
// {"cmd":"app_version"} with a version string and {"cmd":"blob"} with the text of --reply-file.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_started;
std::string g_blob;
std::string g_script;
bool g_answered = false;
bool g_ran = false;

double ms_since_start() { return std::chrono::duration<double, std::milli>(Clock::now() - g_started).count(); }

// The page asks once at load, like the app's start page asks for its first command.
constexpr const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>bare</title></head>
<body style="margin:0;background:#0b0b0c;color:#eee;font:14px sans-serif"><p>bare window</p>
<script>
window.bridge = (cmd) => window.webkit.messageHandlers.bridge.postMessage({ cmd });
window.bridge("app_version");
</script></body></html>)";

constexpr const char* kClock = R"(<span id="clock" style="position:fixed;right:8px;bottom:6px">00:00:00</span>
<script>
const clockText = document.getElementById("clock").firstChild;
const clockFormat = new Intl.DateTimeFormat(undefined, { hour: "2-digit", minute: "2-digit", second: "2-digit" });
const tickClock = () => { clockText.data = clockFormat.format(new Date()); setTimeout(tickClock, 1000 - (Date.now() % 1000) + 5); };
tickClock();
</script>)";

std::string g_page = kPage;

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "bare: cannot read %s\n", path);
    std::exit(2);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void on_scheme(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream =
      g_memory_input_stream_new_from_data(g_page.data(), static_cast<gssize>(g_page.size()), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(g_page.size()), "text/html");
  g_object_unref(stream);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* cmd = jsc_value_object_get_property(value, "cmd");
  char* name = jsc_value_to_string(cmd);
  JSCContext* context = jsc_value_get_context(value);
  JSCValue* answer = std::strcmp(name, "blob") == 0 ? jsc_value_new_string(context, g_blob.c_str())
                                                      : jsc_value_new_string(context, "0.0.0");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  g_free(name);
  g_object_unref(cmd);
  if (!g_answered) {
    g_answered = true;
    std::fprintf(stderr, "bare: first bridge answer after %.1f ms\n", ms_since_start());
  }
  return TRUE;
}

void on_script_done(GObject* source, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  int status = 0;
  if (!value) {
    std::fprintf(stderr, "bare: error %s\n", error ? error->message : "unknown");
    if (error) g_error_free(error);
    status = 3;
  } else {
    char* json = jsc_value_to_json(value, 0);
    std::fprintf(stderr, "bare: result %s\n", json ? json : "null");
    g_free(json);
    g_object_unref(value);
  }
  std::fflush(stderr);
  std::exit(status);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED || g_ran) return;
  g_ran = true;
  std::fprintf(stderr, "bare: start page loaded after %.1f ms\n", ms_since_start());
  if (g_script.empty()) return;
  webkit_web_view_call_async_javascript_function(view, g_script.c_str(), static_cast<gssize>(g_script.size()), nullptr,
                                                 nullptr, nullptr, nullptr, on_script_done, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  g_started = Clock::now();
  bool hardware = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--reply-file" && i + 1 < argc) g_blob = read_file(argv[++i]);
    else if (arg == "--run" && i + 1 < argc) g_script = read_file(argv[++i]);
    else if (arg == "--hardware") hardware = true;
    else if (arg == "--clock") g_page.insert(g_page.rfind("</body>"), kClock);
  }
  gtk_init(&argc, &argv);

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "bare", on_scheme, nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "bridge", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::bridge", G_CALLBACK(on_message), nullptr);

  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  if (!hardware)
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(view, "bare://app/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
