// The shell between the web view and the host: page scheme, injected scripts, bridge messages, events.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "desktop/platform.hpp"

namespace vantoro::desktop {

inline constexpr const char* kScheme = "vantoro";
inline constexpr const char* kOriginHost = "app";
// The start page: the empty path is answered with index.html.
inline constexpr const char* kStartUrl = "vantoro://app/";
inline constexpr const char* kChannel = "vantoro";

// The bridge script with the launch's key bound inside its own scope, so no page code can read it.
std::string bridge_script_with_key(std::string_view bridge_source, std::string_view key);

class Shell {
 public:
  Shell(bridge::Dispatcher& dispatcher, WebWindow& window, DesktopServices& services);

  // Wires the scheme, the document-start scripts, the message channel and the resize event
  // into the window; call before the window is created.
  Result<void> install();

  // The start-up hook has finished: page requests held until now are served.
  void set_ready();

  // Called once after the first bridge request has been answered.
  void on_first_answer(std::function<void()> fn) { first_answer_->fn = std::move(fn); }

 private:
  void serve(std::string host, std::string path, SchemeRespond respond);
  void handle_message(std::string body, AnswerFn answer);

  bridge::Dispatcher& dispatcher_;
  WebWindow& window_;
  DesktopServices& services_;
  std::vector<std::string_view> host_script_hashes_;
  bool ready_ = false;
  struct Held {
    std::string host, path;
    SchemeRespond respond;
  };
  std::vector<Held> held_;
  // Shared with answers still on their way: a store command queued at exit outlives the shell.
  struct FirstAnswer {
    std::function<void()> fn;
    std::atomic<bool> seen{false};
  };
  std::shared_ptr<FirstAnswer> first_answer_ = std::make_shared<FirstAnswer>();
};

}  // namespace vantoro::desktop
