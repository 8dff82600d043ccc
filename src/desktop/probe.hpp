// Instrumentation of the test build (vantoro-probe); in the product every hook is empty.
#pragma once

#include "desktop/platform.hpp"
#include "desktop/shell.hpp"

namespace vantoro::desktop::probe {

#ifdef VANTORO_PROBE
// Reads the probe's own options: `--run FILE` runs FILE's text as an async function in the page
// once it has loaded, prints its JSON result and ends the process.
void start(int argc, char** argv);
void attach(Platform& platform, WebWindow& window, Shell& shell);
#else
inline void start(int, char**) {}
inline void attach(Platform&, WebWindow&, Shell&) {}
#endif

}  // namespace vantoro::desktop::probe
