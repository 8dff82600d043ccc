// The two AI commands: a completion with the stored key, and the check of a candidate key.
#include "services/anthropic_commands.hpp"

#include <string>
#include <vector>

#include "secrets/secret_commands.hpp"
#include "services/anthropic_client.hpp"

namespace vantoro::services {
namespace {

http::ClientOptions ai_options(const bridge::Context& ctx) {
  http::ClientOptions options;
  options.timeout = ctx.ai_timeout;
  options.cancel = ctx.stopping;
  return options;
}

// The decoder has checked the shape: an array of objects with text in "role" and "content".
std::vector<ChatMessage> chat_messages(const Json& messages) {
  std::vector<ChatMessage> out;
  out.reserve(messages.size());
  for (const auto& m : messages) out.push_back({m.at("role").get<std::string>(), m.at("content").get<std::string>()});
  return out;
}

}  // namespace

Result<Json> anthropic_complete(bridge::Context& ctx, const bridge::Args& args) {
  auto key = secrets::read_anthropic_key(ctx);
  if (!key) return key.error();
  Completion c;
  c.system = args.opt_text("system");
  c.messages = chat_messages(args.value("messages"));
  c.model = args.opt_text("model");
  auto text = complete(ctx.urls.anthropic, *key, c, ai_options(ctx));
  if (!text) return text.error();
  return Json(std::move(text).value());
}

Result<Json> anthropic_key_validate(bridge::Context& ctx, const bridge::Args& args) {
  auto ok = validate_key(ctx.urls.anthropic, args.text("value"), ai_options(ctx));
  if (!ok) return ok.error();
  return Json(true);
}

}  // namespace vantoro::services
