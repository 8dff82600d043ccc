// The desktop operations a page may ask for (window control, dialogs, opener, notifications).
#pragma once

#include <functional>
#include <string_view>

#include "desktop/platform.hpp"

namespace vantoro::desktop {

// The schemes the URL opener hands to the system.
bool url_scheme_allowed(std::string_view url);

using OpDone = std::function<void(Result<Json>)>;

// Runs the named operation; anything outside the permitted set answers
// "Command NAME not allowed by ACL" and does nothing. Calls `done` exactly once.
void run_desktop_op(WebWindow& window, DesktopServices& services, std::string_view op, const Json& args,
                    OpDone done);

}  // namespace vantoro::desktop
