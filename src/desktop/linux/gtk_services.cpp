// Desktop services on Linux: GTK file choosers and message box, the default-URI launcher,
// and desktop notifications over the freedesktop notification service on the session bus.
#include <gio/gio.h>

#include <filesystem>
#include <memory>

#include "desktop/linux/gtk_window.hpp"

namespace vantoro::desktop::gtk {
namespace {

// Provides the desktop services through GTK dialogs, the default-application launcher and D-Bus
// calls. Dialogs and sent notifications are asynchronous: the caller's callback moves to the heap,
// passes through the C interface as user data, and is taken back into a unique_ptr that frees it
// after its one call. open_uri and notification_permission return their results directly. The two
// notification methods share one bus connection, opened on first need and released by the
// destructor.
constexpr const char* kNotifyName = "org.freedesktop.Notifications";
constexpr const char* kNotifyPath = "/org/freedesktop/Notifications";
// The longest wait for one bus call. notification_permission can make two in a row on the calling
// thread, so it may block for about 6 seconds.
constexpr int kBusTimeoutMs = 3000;

// Takes over the error: the message is copied before the free, and the caller must not touch the
// pointer afterwards. Null gives a fixed text.
std::string error_text(GError* error) {
  std::string text = error ? error->message : "unknown failure";
  if (error) g_error_free(error);
  return text;
}

class GtkServices final : public DesktopServices {
 public:
  explicit GtkServices(GtkWebWindow* parent) : parent_(parent) {}
  ~GtkServices() override {
    if (bus_) g_object_unref(bus_);
  }

  // Returns once the dialog is shown. done gets the chosen path later, or an empty optional for a
  // response other than accept.
  void pick_file(bool save, const FileDialogOptions& options,
                 std::function<void(std::optional<std::string>)> done) override {
    const char* fallback_title = save ? "Save file" : "Open file";
    // The native chooser is a plain GObject, not a widget, so the response handler drops this
    // reference with g_object_unref instead of destroying a widget. Null button labels leave the
    // wording to GTK.
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        options.title.empty() ? fallback_title : options.title.c_str(), parent_ ? parent_->native() : nullptr,
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);

    if (!options.default_path.empty()) {
      // For saving, "/data/report.pdf" opens /data, if that is a directory, and suggests
      // report.pdf as the name. For opening, the same path is preselected when the file exists. A
      // path that is itself a directory becomes the current folder in both modes.
      std::filesystem::path p(options.default_path);
      if (p.has_parent_path() && std::filesystem::is_directory(p.parent_path()))
        gtk_file_chooser_set_current_folder(fc, p.parent_path().c_str());
      if (std::filesystem::is_directory(p))
        gtk_file_chooser_set_current_folder(fc, p.c_str());
      else if (save && p.has_filename())
        gtk_file_chooser_set_current_name(fc, p.filename().c_str());
      else if (std::filesystem::exists(p))
        gtk_file_chooser_set_filename(fc, p.c_str());
    }
    for (const auto& f : options.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.name.c_str());
      for (const auto& ext : f.extensions) {
        // Filters match case-insensitively, the way users expect file types to.
        std::string pattern = "*";
        // "mp3" becomes "*.[mM][pP]3": letters turn into two-character classes and other
        // characters are kept. The extension "*" stays the bare pattern "*", which also matches
        // names without a dot.
        if (ext != "*") {
          pattern += ".";
          for (char c : ext) {
            unsigned char u = static_cast<unsigned char>(c);
            if (g_ascii_isalpha(u))
              pattern += std::string("[") + g_ascii_tolower(c) + g_ascii_toupper(c) + "]";
            else
              pattern += c;
          }
        }
        gtk_file_filter_add_pattern(filter, pattern.c_str());
      }
      gtk_file_chooser_add_filter(fc, filter);  // takes the filter
    }

    auto* cb = new std::function<void(std::optional<std::string>)>(std::move(done));
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer user) {
                       std::unique_ptr<std::function<void(std::optional<std::string>)>> cb(
                           static_cast<std::function<void(std::optional<std::string>)>*>(user));
                       std::optional<std::string> path;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         // The name is a fresh allocation, or null when the choice has no local
                         // path; then the caller sees the same empty optional as after a cancel.
                         // g_free accepts null.
                         char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                         if (name) path = name;
                         g_free(name);
                       }
                       // The path has been copied by now, so the dialog can go before the callback
                       // runs.
                       g_object_unref(dialog);
                       (*cb)(std::move(path));
                     }),
                     cb);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  }

  void message_box(const std::string& title, const std::string& message, std::function<void()> done) override {
    // The text goes in as an argument of "%s" because this parameter is a printf format: a message
    // such as "100% done" would otherwise be read as directives.
    GtkWidget* box = gtk_message_dialog_new(parent_ ? parent_->native() : nullptr,
                                            static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_INFO,
                                            GTK_BUTTONS_OK, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), title.empty() ? "Vantoro" : title.c_str());
    auto* cb = new std::function<void()>(std::move(done));
    // GTK also emits a response when the box is closed without a button, so that way of dismissing
    // it reaches done as well.
    g_signal_connect(box, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer user) {
                       std::unique_ptr<std::function<void()>> cb(static_cast<std::function<void()>*>(user));
                       // A response does not remove a GtkDialog by itself; without this call the
                       // box would stay on screen.
                       gtk_widget_destroy(GTK_WIDGET(d));
                       (*cb)();
                     }),
                     cb);
    gtk_widget_show(box);
  }

  Result<void> open_uri(const std::string& url) override {
    GError* error = nullptr;
    // Checks the syntax before anything is launched. On success error is still null, as GLib
    // requires for its reuse in the launch call below.
    if (!g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, &error))
      return HostError::msg("Not allowed to open url " + url + ": " + error_text(error));
    GdkAppLaunchContext* launch = gdk_display_get_app_launch_context(gdk_display_get_default());
    const bool launched = g_app_info_launch_default_for_uri(url.c_str(), G_APP_LAUNCH_CONTEXT(launch), &error);
    g_object_unref(launch);
    if (!launched) return HostError::msg("failed to open url: " + error_text(error));
    return {};
  }

  std::string notification_permission() override {
    GDBusConnection* bus = session_bus();
    if (!bus) return "denied";
    // Granted when a notification server runs or the bus can start one.
    for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
      // First asks whether a server owns the name now, then whether the bus could start one. A
      // call that fails or times out is skipped, so "denied" means that neither question found a
      // server.
      const bool has_owner = std::string(method) == "NameHasOwner";
      GVariant* answer = g_dbus_connection_call_sync(
          bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
          has_owner ? g_variant_new("(s)", kNotifyName) : nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
          nullptr, nullptr);
      if (!answer) continue;
      bool found = false;
      if (has_owner) {
        gboolean owned = FALSE;
        g_variant_get(answer, "(b)", &owned);
        found = owned;
      } else {
        GVariantIter* names = nullptr;
        const char* name = nullptr;
        // "(as)" hands out an allocated iterator, which is freed below. "&s" only lends each name
        // from answer, so answer has to outlive the loop.
        g_variant_get(answer, "(as)", &names);
        while (g_variant_iter_loop(names, "&s", &name))
          if (std::string(name) == kNotifyName) found = true;
        g_variant_iter_free(names);
      }
      g_variant_unref(answer);
      if (found) return "granted";
    }
    return "denied";
  }

  void notify(const std::string& title, const std::string& body, std::function<void(Result<void>)> done) override {
    GDBusConnection* bus = session_bus();
    if (!bus) return done(HostError::msg("notification error: no session bus"));
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("dev.orlek.vantoro"));
    // g_variant_new consumes both builders, so neither is cleared here. The 0 asks for a new
    // notification instead of replacing one, and -1 leaves the display time to the server.
    GVariant* params = g_variant_new("(susssasa{sv}i)", "Vantoro", 0u, "", title.c_str(), body.c_str(), &actions,
                                     &hints, -1);
    auto* cb = new std::function<void(Result<void>)>(std::move(done));
    // The service uses one string as bus name and interface name, hence kNotifyName twice. The
    // call takes the floating params. Success means that the server replied with a value of type
    // (u), not that the user saw anything.
    g_dbus_connection_call(
        bus, kNotifyName, kNotifyPath, kNotifyName, "Notify", params, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        kBusTimeoutMs, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer user) {
          std::unique_ptr<std::function<void(Result<void>)>> cb(static_cast<std::function<void(Result<void>)>*>(user));
          GError* error = nullptr;
          GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
          if (!answer) return (*cb)(HostError::msg("notification error: " + error_text(error)));
          g_variant_unref(answer);
          (*cb)(Result<void>());
        },
        cb);
  }

 private:
  // Returns a connection the class keeps, so callers must not unref it. After a failure bus_ is
  // still null and the next call tries again.
  GDBusConnection* session_bus() {
    if (bus_) return bus_;
    // Only an existing session bus: never start one just to show a notification.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address) return nullptr;
    // The message-bus flag makes GLib send the greeting a bus expects before it accepts other
    // calls.
    bus_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    return bus_;
  }

  // Borrowed, and null is allowed: dialogs then open without a parent window.
  GtkWebWindow* parent_;
  GDBusConnection* bus_ = nullptr;
};

}  // namespace

std::unique_ptr<DesktopServices> make_gtk_services(GtkWebWindow* parent) {
  return std::make_unique<GtkServices>(parent);
}

}  // namespace vantoro::desktop::gtk
