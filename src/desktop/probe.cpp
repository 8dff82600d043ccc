// Instrumentation of the test build: bridge reachability and scripted page runs, on stderr.
#ifdef VANTORO_PROBE
#include "desktop/probe.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace vantoro::desktop::probe {
namespace {

using Clock = std::chrono::steady_clock;
// Times start-up and can run one script in the loaded page, turning its outcome into the exit
// code: 0 for a result, 3 for a script error. start() must come before attach()'s callbacks fire,
// since it sets the clock and script they read.
Clock::time_point g_started;
std::string g_script;
// Kept apart from the text so that an empty script file still counts as given and runs.
bool g_script_given = false;
bool g_ran = false;

double ms_since_start() { return std::chrono::duration<double, std::milli>(Clock::now() - g_started).count(); }

}  // namespace

void start(int argc, char** argv) {
  g_started = Clock::now();
  // Stops one short so argv[i + 1] is a real argument: with argc 2, a lone --run is ignored. If
  // repeated, the last file wins.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--run") {
      std::ifstream in(argv[i + 1], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "probe: cannot read %s\n", argv[i + 1]);
        std::exit(2);
      }
      std::ostringstream text;
      text << in.rdbuf();
      g_script = text.str();
      g_script_given = true;
    }
  }
}

void attach(Platform& platform, WebWindow& window, Shell& shell) {
  shell.on_first_answer([] { std::fprintf(stderr, "probe: first bridge answer after %.1f ms\n", ms_since_start()); });
  window.on_page_loaded([&platform, &window] {
    // Later page loads must not run the script again.
    if (g_ran) return;
    g_ran = true;
    std::fprintf(stderr, "probe: start page loaded after %.1f ms\n", ms_since_start());
    if (!g_script_given) return;
    window.run_page_script(g_script, [&platform](Result<std::string> r) {
      if (r) {
        std::fprintf(stderr, "probe: result %s\n", r->c_str());
        platform.quit(0);
      } else {
        std::fprintf(stderr, "probe: error %s\n", r.error().display().c_str());
        platform.quit(3);
      }
    });
  });
}

}  // namespace vantoro::desktop::probe
#endif
