// Shared test helpers: temporary folders and a dispatcher on a real database file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/command_table.hpp"
#include "bridge/dispatcher.hpp"
#include "store/database.hpp"

namespace vantoro::testing {

// A fresh folder under the system temp dir, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("vantoro-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";

// A ready dispatcher over a new database file in a temp folder.
class DispatcherFixture : public ::testing::Test {
 protected:
  void SetUp() override { open(bridge::Context{}); }

  void open(bridge::Context ctx) {
    db_path = dir.path() / "vantoro.db";
    dispatcher = std::make_unique<bridge::Dispatcher>(kTestKey, ctx, app::command_table());
    auto db = store::open_database(db_path);
    ASSERT_TRUE(db.ok()) << db.error().display();
    dispatcher->set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), db_path));
  }

  bridge::Reply call(const std::string& cmd, const Json& args = Json::object()) {
    return dispatcher->call(kTestKey, cmd, args);
  }
  // The success value; fails the test on an error answer.
  Json ok(const std::string& cmd, const Json& args = Json::object()) {
    auto r = call(cmd, args);
    EXPECT_TRUE(r.ok()) << cmd << " answered " << r.body();
    return r.json();
  }
  // The error text; fails the test on a success answer.
  std::string err(const std::string& cmd, const Json& args = Json::object()) {
    auto r = call(cmd, args);
    EXPECT_EQ(r.status, bridge::Reply::Status::Err) << cmd << " answered " << r.body();
    return r.value.is_string() ? r.value.get<std::string>() : r.body();
  }

  TempDir dir;
  std::filesystem::path db_path;
  std::unique_ptr<bridge::Dispatcher> dispatcher;
};

}  // namespace vantoro::testing
