// The desktop executable: start-up sequence, the one window, and the run until it closes.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/host.hpp"
#include "desktop/platform.hpp"
#include "desktop/probe.hpp"
#include "desktop/shell.hpp"
#include "platform/data_folder.hpp"

namespace {

using namespace vantoro;

// Where the web view keeps local storage: a folder of its own inside the data folder. Only the
// path is worked out here; the start-up hook is what creates the data folder.
std::optional<std::filesystem::path> webview_data_dir() {
  auto base = platform::app_data_dir();
  if (!base) return std::nullopt;
  return *base / "webview";
}

}  // namespace

int main(int argc, char** argv) {
  desktop::probe::start(argc, argv);

  auto platform_or = desktop::make_platform();
  if (!platform_or) {
    std::fprintf(stderr, "%s\n", platform_or.error().display().c_str());
    return 1;
  }
  auto platform = std::move(platform_or).value();
  auto window = platform->make_window();

  // 1. Desktop services (dialogs, URL opener, notifications; window control is the window's own).
  auto services = platform->make_services(window.get());

  // 2. The per-launch bridge key, the credential store, the dispatcher (gone before the window),
  // the shell over it, and the start-up hook.
  app::Host host;
  desktop::Shell shell(host.dispatcher(), *window, *services);

  // The store opens before the web view exists: a failed start leaves nothing behind, whereas the
  // web engine's own processes may still be writing their storage folder after the window is gone.
  if (auto opened = host.open_store(); !opened) {
    std::fprintf(stderr, "%s\n", opened.error().display().c_str());
    return 1;
  }
  const auto webview_dir = webview_data_dir();
  platform->on_loop_started([&] { shell.set_ready(); });

  // 3. The built-in configuration.
  desktop::WindowConfig config;
  config.webview_data_dir = webview_dir;
  if (auto installed = shell.install(); !installed) {
    std::fprintf(stderr, "%s\n", installed.error().display().c_str());
    return 1;
  }
  desktop::probe::attach(*platform, *window, shell);

  // 4. The window on the start page, then the event loop (the hook runs first thing in it).
  if (auto created = window->create(config); !created) {
    std::fprintf(stderr, "%s\n", created.error().display().c_str());
    return 1;
  }
  window->load(desktop::kStartUrl);
  return platform->run();
}
