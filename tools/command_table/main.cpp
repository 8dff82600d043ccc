// Writes the product's command table (names, argument keys and kinds) as JSON for the pages' contract test.
#include <fstream>
#include <iostream>

#include "app/command_table.hpp"

namespace {
// These strings become the "kind" values in the JSON, so changing one changes what the contract
// test reads.
const char* kind_name(vantoro::bridge::ArgKind kind) {
  using vantoro::bridge::ArgKind;
  switch (kind) {
    case ArgKind::Text: return "text";
    case ArgKind::OptText: return "opt_text";
    case ArgKind::OptI64: return "opt_i64";
    case ArgKind::Value: return "value";
    case ArgKind::OptValue: return "opt_value";
    case ArgKind::Bool: return "bool";
    case ArgKind::Messages: return "messages";
  }
  // Reached when the value matches no case, such as an enumerator added without a line above; the
  // table is still written, with this text as the kind.
  return "unknown";
}
}  // namespace

int main(int argc, char** argv) {
  vantoro::Json table = vantoro::Json::array();
  for (const auto& command : vantoro::app::command_table()) {
    vantoro::Json args = vantoro::Json::array();
    for (const auto& arg : command.args) args.push_back({{"key", arg.key}, {"kind", kind_name(arg.kind)}});
    table.push_back({{"name", command.name}, {"args", std::move(args)}});
  }
  const std::string text = table.dump(1) + "\n";
  if (argc < 2) {
    std::cout << text;
    return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing here brings a late write error, such as a full disk, into the exit code; a failed
  // open also ends up here, since the stream is already in a failed state.
  if (!out.flush()) {
    std::cerr << "command_table: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
