// The desktop operations a page may ask for (window control, dialogs, opener, notifications).
#pragma once

#include <string_view>

#include "desktop/platform.hpp"

namespace vantoro::desktop {

// The schemes the URL opener hands to the system.
bool url_scheme_allowed(std::string_view url);

// Runs the named operation; anything outside the permitted set answers
// "Command NAME not allowed by ACL" and does nothing. Settles `reply` exactly once.
void run_desktop_op(WebWindow& window, DesktopServices& services, std::string_view op, const Json& args,
                    ReplyFn reply);

}  // namespace vantoro::desktop
