// The five credential-store commands: get/set/has for the GitHub token, has/set for the AI key.
#include "secrets/secret_commands.hpp"

#include "secrets/key_text.hpp"
#include "secrets/secret_store.hpp"

namespace vantoro::secrets {
namespace {

Result<SecretStore*> store_of(bridge::Context& ctx) {
  if (!ctx.secrets) return HostError::keyring("no credential store is available on this system");
  return ctx.secrets;
}

Result<Json> has(bridge::Context& ctx, const char* account) {
  auto store = store_of(ctx);
  if (!store) return store.error();
  auto value = (*store)->get(account);
  if (!value) return value.error();
  return Json(value->has_value());  // the value itself is dropped here
}

// An empty value clears the entry, and clearing never fails.
Result<Json> set(bridge::Context& ctx, const char* account, const bridge::Args& args) {
  auto store = store_of(ctx);
  if (!store) return store.error();
  const std::string& value = args.text("value");
  if (value.empty()) {
    (void)(*store)->remove(account);
    return Json(nullptr);
  }
  auto written = (*store)->set(account, value);
  if (!written) return written.error();
  return Json(nullptr);
}

}  // namespace

Result<Json> github_pat_get(bridge::Context& ctx, const bridge::Args&) {
  auto store = store_of(ctx);
  if (!store) return store.error();
  auto value = (*store)->get(kGithubAccount);
  if (!value) return value.error();
  if (!value->has_value()) return Json(nullptr);
  return Json(std::move(**value));
}

Result<Json> github_pat_set(bridge::Context& ctx, const bridge::Args& args) { return set(ctx, kGithubAccount, args); }

Result<Json> github_pat_has(bridge::Context& ctx, const bridge::Args&) { return has(ctx, kGithubAccount); }

Result<Json> anthropic_key_has(bridge::Context& ctx, const bridge::Args&) { return has(ctx, kAnthropicAccount); }

Result<Json> anthropic_key_set(bridge::Context& ctx, const bridge::Args& args) {
  // A key that could never be sent is refused rather than stored to fail every later call.
  if (auto problem = key_text_problem(args.text("value"))) return HostError::msg(*problem);
  return set(ctx, kAnthropicAccount, args);
}

Result<std::string> read_anthropic_key(bridge::Context& ctx) {
  auto store = store_of(ctx);
  if (!store) return store.error();
  auto value = (*store)->get(kAnthropicAccount);
  if (!value) return value.error();
  if (!value->has_value()) return HostError::msg(kNoAnthropicKey);
  return std::move(**value);
}

}  // namespace vantoro::secrets
