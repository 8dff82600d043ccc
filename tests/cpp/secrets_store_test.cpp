// The credential store against a real Secret Service (gnome-keyring in a private D-Bus session
// started by tests/support/with-keyring.sh): the store itself, the five commands, the AI key read,
// and secrets surviving database reset and import.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "identity.hpp"
#include "secrets/secret_commands.hpp"
#include "secrets/secret_store.hpp"
#include "stand_in_server.hpp"
#include "store/database.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

constexpr const char* kNoKey = "No Anthropic API key \xE2\x80\x94 add one in Settings \xE2\x86\x92 AI Assistant";

bool inside_test_keyring() {
  const char* flag = std::getenv("VANTORO_TEST_KEYRING");
  return flag && *flag;
}

// These tests write real entries, so they run only inside the private keyring session.
#define REQUIRE_TEST_KEYRING()                                                                     \
  do {                                                                                             \
    if (!inside_test_keyring())                                                                    \
      GTEST_SKIP() << "No private Secret Service: run under tests/support/with-keyring.sh "        \
                      "(the user's own keyring is never used)";                                    \
  } while (0)

// Test processes run side by side (ctest -j) share one keyring session and the same two
// entries; a lock file in the session's private runtime folder takes turns.
class KeyringTurn {
 public:
  KeyringTurn() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path = std::string(runtime && *runtime ? runtime : "/tmp") + "/vantoro-keyring-tests.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~KeyringTurn() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }

 private:
  int fd_ = -1;
};

class SecretStoreTest : public DispatcherFixture {
 protected:
  void SetUp() override {
    REQUIRE_TEST_KEYRING();
    turn = std::make_unique<KeyringTurn>();
    store = secrets::make_platform_secret_store();
    for (const char* account : {secrets::kAnthropicAccount, secrets::kGithubAccount}) {
      auto removed = store->remove(account);
      ASSERT_TRUE(removed.ok()) << "Secret Service unreachable inside the test session: "
                                << removed.error().display();
    }
    bridge::Context ctx;
    ctx.secrets = store.get();
    ctx.urls.anthropic = "http://127.0.0.1:" + std::to_string(closed_port());
    open(ctx);
  }
  void TearDown() override {
    dispatcher.reset();
    turn.reset();
  }

  std::unique_ptr<KeyringTurn> turn;
  std::unique_ptr<secrets::SecretStore> store;
};

TEST_F(SecretStoreTest, NothingStoredReadsAsNullAndFalse) {
  EXPECT_EQ(ok("github_pat_get"), nullptr);
  EXPECT_EQ(ok("github_pat_has"), false);
  EXPECT_EQ(ok("anthropic_key_has"), false);
  auto direct = store->get(secrets::kGithubAccount);
  ASSERT_TRUE(direct.ok());
  EXPECT_FALSE(direct->has_value());
}

TEST_F(SecretStoreTest, EmptySetWithNothingStoredSucceeds) {
  EXPECT_EQ(ok("github_pat_set", {{"value", ""}}), nullptr);
  EXPECT_EQ(ok("anthropic_key_set", {{"value", ""}}), nullptr);
  EXPECT_EQ(ok("github_pat_has"), false);
}

TEST_F(SecretStoreTest, ValuesComeBackByteForByte) {
  const std::string cases[] = {
      "  ghp_with_spaces_around  ", "   ", "tab\tinside", "unicod\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x94\x91",
      std::string(4096, 'x'), "line\nbreak",
  };
  for (const auto& value : cases) {
    EXPECT_EQ(ok("github_pat_set", {{"value", value}}), nullptr);
    EXPECT_EQ(ok("github_pat_get"), value);
    EXPECT_EQ(ok("github_pat_has"), true);
  }
}

TEST_F(SecretStoreTest, SettingReplacesAndEmptyDeletes) {
  ok("github_pat_set", {{"value", "ghp_first"}});
  ok("github_pat_set", {{"value", "ghp_second"}});
  EXPECT_EQ(ok("github_pat_get"), "ghp_second");
  ok("github_pat_set", {{"value", ""}});
  EXPECT_EQ(ok("github_pat_get"), nullptr);
  EXPECT_EQ(ok("github_pat_has"), false);
}

TEST_F(SecretStoreTest, TheTwoAccountsAreSeparateEntries) {
  ok("anthropic_key_set", {{"value", "sk-ant-only-the-ai-key"}});
  EXPECT_EQ(ok("anthropic_key_has"), true);
  EXPECT_EQ(ok("github_pat_has"), false);
  EXPECT_EQ(ok("github_pat_get"), nullptr);
}

// Other tools find the entries by the fixed (service, account) pair alone.
TEST_F(SecretStoreTest, EntriesAreAddressedByServiceAndAccount) {
  ok("github_pat_set", {{"value", "ghp_addressed"}});
  static const SecretSchema any_schema = {
      "any", SECRET_SCHEMA_DONT_MATCH_NAME,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(&any_schema, nullptr, &error, "service", identity::kIdentifier,
                                             "account", "github_pat", nullptr);
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found, "ghp_addressed");
  secret_password_free(found);
}

TEST_F(SecretStoreTest, CompletionWithoutAKeyFailsWithTheSettingsHint) {
  ok("anthropic_key_set", {{"value", "sk-ant-to-be-cleared"}});
  ok("anthropic_key_set", {{"value", ""}});
  EXPECT_EQ(ok("anthropic_key_has"), false);
  EXPECT_EQ(err("anthropic_complete", {{"messages", Json::array({{{"role", "user"}, {"content", "hi"}}})}}), kNoKey);
  auto key = secrets::read_anthropic_key(dispatcher->context());
  ASSERT_FALSE(key.ok());
  EXPECT_EQ(key.error().display(), kNoKey);
}

TEST_F(SecretStoreTest, CompletionSendsTheKeyReadFromTheKeyring) {
  StandInServer api;
  api.canned("/v1/messages");
  api.set_reply({200, R"({"content":[{"type":"text","text":"from the keyring"}]})"});
  dispatcher.reset();
  bridge::Context ctx;
  ctx.secrets = store.get();
  ctx.urls.anthropic = api.url();
  open(ctx);

  ok("anthropic_key_set", {{"value", " sk-ant-keyring-0123456789 "}});
  EXPECT_EQ(ok("anthropic_complete", {{"messages", Json::array({{{"role", "user"}, {"content", "hi"}}})}}),
            "from the keyring");
  // Stored unchanged, sent unchanged: trimming is the caller's job.
  EXPECT_EQ(api.last_request().header("x-api-key"), "sk-ant-keyring-0123456789");
  dispatcher.reset();
}

TEST_F(SecretStoreTest, SecretsSurviveDatabaseReset) {
  ok("github_pat_set", {{"value", "ghp_survives_reset"}});
  ok("anthropic_key_set", {{"value", "sk-ant-survives-reset"}});
  ok("db_reset");
  EXPECT_EQ(ok("github_pat_get"), "ghp_survives_reset");
  EXPECT_EQ(ok("anthropic_key_has"), true);
}

TEST_F(SecretStoreTest, SecretsSurviveDatabaseImport) {
  auto other = dir.path() / "other.db";
  {
    auto db = store::open_database(other);
    ASSERT_TRUE(db.ok()) << db.error().display();
  }
  ok("github_pat_set", {{"value", "ghp_survives_import"}});
  ok("anthropic_key_set", {{"value", "sk-ant-survives-import"}});
  ok("db_import", {{"source", other.string()}});
  EXPECT_EQ(ok("github_pat_get"), "ghp_survives_import");
  EXPECT_EQ(ok("anthropic_key_has"), true);
}

TEST(SecretCommandsWithoutAStore, AnswerTheKeyringError) {
  bridge::Context ctx;  // no credential store on this system
  bridge::Args none;
  for (auto fn : {secrets::github_pat_get, secrets::github_pat_has, secrets::anthropic_key_has}) {
    auto r = fn(ctx, none);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().display().rfind("keyring error: ", 0), 0u);
  }
}

// Without any session bus the store answers at once instead of autolaunching one.
TEST(SecretStoreWithoutSessionBus, AnswersTheKeyringError) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool has_bus = (address && *address) ||
                       (runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0);
  if (has_bus) GTEST_SKIP() << "a session bus is configured here";
  auto store = secrets::make_platform_secret_store();
  auto got = store->get(secrets::kGithubAccount);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().display(), "keyring error: no D-Bus session bus to reach the Secret Service");
  auto set = store->set(secrets::kGithubAccount, "ghp_x");
  ASSERT_FALSE(set.ok());
  EXPECT_EQ(set.error().display().rfind("keyring error: ", 0), 0u);
}

}  // namespace
}  // namespace vantoro::testing
