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

  const auto webview_dir = webview_data_dir();
  std::error_code ec;
  const bool webview_dir_existed = webview_dir && std::filesystem::exists(*webview_dir, ec);
  // A failed start leaves nothing behind: the window goes, and with it the web view, whose engine
  // writes its storage folder as soon as it exists.
  auto abandon = [&](const HostError& e) {
    std::fprintf(stderr, "%s\n", e.display().c_str());
    window.reset();
    if (webview_dir && !webview_dir_existed) std::filesystem::remove_all(*webview_dir, ec);
    platform->quit(1);
  };

  platform->on_loop_started([&] {
    if (auto opened = host.open_store(); !opened) return abandon(opened.error());
    shell.set_ready();
  });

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
