// Handlers of the credential-store commands, and the AI key read used by the AI client.
#pragma once

#include <string>

#include "bridge/handler.hpp"

namespace vantoro::secrets {

Result<Json> github_pat_get(bridge::Context& ctx, const bridge::Args& args);
Result<Json> github_pat_set(bridge::Context& ctx, const bridge::Args& args);
Result<Json> github_pat_has(bridge::Context& ctx, const bridge::Args& args);
Result<Json> anthropic_key_has(bridge::Context& ctx, const bridge::Args& args);
Result<Json> anthropic_key_set(bridge::Context& ctx, const bridge::Args& args);

inline constexpr const char* kNoAnthropicKey = "No Anthropic API key \xE2\x80\x94 add one in Settings \xE2\x86\x92 AI Assistant";

// The stored AI key; no entry fails with kNoAnthropicKey. Never handed to a page.
Result<std::string> read_anthropic_key(bridge::Context& ctx);

}  // namespace vantoro::secrets
