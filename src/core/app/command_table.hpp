// The product's command table: every bridge command the pages can call, wired to its module.
#pragma once

#include "bridge/command.hpp"

namespace vantoro::app {

const bridge::CommandTable& command_table();

}  // namespace vantoro::app
