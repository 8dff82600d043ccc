// Store benchmark: list, search and summary commands through the dispatcher (reply serialised to
// JSON text, as the transport does) side by side with the same SQL run by the sqlite3 shell -json.
//
//   store_bench [--large] [--sizes 10000,100000] [--reps N] [--dir PATH] [--keep] [--only COMMAND]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/command_table.hpp"
#include "bridge/dispatcher.hpp"
#include "store/database.hpp"
#include "store/ids.hpp"
#include "store/timestamp.hpp"

// Fills a fresh SQLite file with generated records, then times store commands through the
// dispatcher against the sqlite3 shell on that same file. For each size, main calls run_size,
// which builds the database while it still holds the connection, hands that connection to the
// dispatcher, and then alternates the two sides within every repetition. Row counts are compared
// on the first repetition, so a ratio is printed only when both sides returned equally many rows;
// stats_summary is exempt. When pains_list was timed, it is timed again with one index dropped,
// which is then put back.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using vantoro::Json;
using Clock = std::chrono::steady_clock;

constexpr const char* kKey = "00000000000000000000000000000000";
// Must stay out of kWords: random text would otherwise match by chance and the hit count would no
// longer be known. At 10,000 interviews, 100 transcripts contain it.
constexpr const char* kNeedle = "zanzibar";  // appears in 1 % of the transcripts

const char* const kWords[] = {"listing", "buyer",   "seller",  "escrow", "showing", "offer",   "closing",
                              "lender",  "appraisal", "lead",  "follow", "up",      "the",     "a",
                              "we",      "never",   "always",  "CRM",    "text",    "call",    "email",
                              "spreadsheet", "inspection", "commission", "market", "price", "weekend", "open",
                              "house",   "client",  "contract", "deadline", "paperwork", "phone", "broker",
                              "team",    "time",    "lost",    "deal",   "month"};

// Appends whole words until the text reaches `bytes`, so the result can run over by up to 12
// characters, which the reserve covers. The needle goes in at the first word boundary at or past
// the middle, offset 1500 for a 3000-byte text. Without a needle the position is npos, which the
// size never reaches.
std::string random_text(std::mt19937& rng, size_t bytes, bool with_needle) {
  std::string out;
  out.reserve(bytes + 16);
  std::uniform_int_distribution<size_t> pick(0, std::size(kWords) - 1);
  size_t needle_at = with_needle ? bytes / 2 : std::string::npos;
  while (out.size() < bytes) {
    if (out.size() >= needle_at) {
      out += kNeedle;
      needle_at = std::string::npos;
    } else {
      out += kWords[pick(rng)];
    }
    // Sentence breaks depend on the length so far and not on the generator, so they use up no
    // random numbers.
    out += (out.size() % 97 < 6) ? ". " : " ";
  }
  return out;
}

std::string uuid() { return vantoro::store::new_record_id().value(); }

// Accepts the success codes of prepare and bind (OK) as well as step (ROW, DONE), so one helper
// serves them all. Anything else ends the process, which is why callers handle no errors. The
// message is the connection's latest one, so call this straight after the SQLite call it checks.
void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

// One prepared statement reused for many rows. The bind methods return the object so that a row
// reads as a chain ending in run(). Parameter numbers start at 1, as in the SQL.
struct Insert {
  sqlite3* db;
  sqlite3_stmt* st = nullptr;
  Insert(sqlite3* d, const char* sql) : db(d) { check(sqlite3_prepare_v2(d, sql, -1, &st, nullptr), d); }
  ~Insert() { sqlite3_finalize(st); }
  Insert& text(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes. The pains insert needs that: it binds a
    // temporary string in one statement and calls run() in the next, when the string is already
    // gone.
    check(sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT), db);
    return *this;
  }
  Insert& i64(int i, long long v) {
    check(sqlite3_bind_int64(st, i, v), db);
    return *this;
  }
  Insert& real(int i, double v) {
    check(sqlite3_bind_double(st, i, v), db);
    return *this;
  }
  void run() {
    check(sqlite3_step(st), db);
    // Reset readies the statement for the next row but keeps its bindings, so a parameter that is
    // not bound again would silently repeat the previous row's value.
    sqlite3_reset(st);
  }
};

// Interviews with transcripts of about 3 KB, half as many pains and customers, a twentieth as
// many features; each interview is linked to one pain and each feature to three.
void populate(sqlite3* db, int n) {
  // The fixed seed gives the same texts for the same n on each run. Ids and timestamps still
  // differ, since they come from new_record_id and the current time.
  std::mt19937 rng(42);
  auto base = std::chrono::system_clock::now() - std::chrono::hours(24 * 400);
  // Rows are seven seconds apart, so row 99,999 lies about 8.1 days after base and still well in
  // the past.
  auto stamp = [&](int k) { return vantoro::store::format_store_timestamp(base + std::chrono::seconds(k * 7)); };
  char date[16];
  auto day = [&](int k) {
    // Days stop at 28 so that every month, February included, gets valid dates. k = 40 gives
    // 2025-05-13. The pattern repeats after 84 rows, so many interviews share a date.
    std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + k % 12, 1 + k % 28);
    return std::string(date);
  };
  // One transaction around all inserts; otherwise each row would be committed on its own and
  // building would take far longer.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  // The lower bound of 1 keeps `k % pains` from dividing by zero at n = 1. For n = 10,000 this
  // gives 5,000 pains, 500 features and 5,000 customers.
  const int pains = std::max(1, n / 2), features = std::max(1, n / 20), customers = std::max(1, n / 2);
  std::vector<std::string> pain_ids, interview_ids;
  {
    Insert ins(db,
               "INSERT INTO interviews (id, agent_name, brokerage, years_experience, date, raw_transcript, status, "
               "extracted_pains_json, tools_used_json, willingness_to_pay, notable_quotes_json, notes, created_at, "
               "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?13)");
    for (int k = 0; k < n; ++k) {
      interview_ids.push_back(uuid());
      ins.text(1, interview_ids.back())
          .text(2, "Agent " + std::to_string(k))
          .text(3, "Brokerage " + std::to_string(k % 50))
          .i64(4, k % 30)
          .text(5, day(k))
          .text(6, random_text(rng, 3000, k % 100 == 0))
          .text(7, k % 3 ? "processed" : "raw")
          .text(8, "[\"slow follow-up\",\"lost leads\"]")
          .text(9, "[\"Spreadsheet\",\"Phone\"]")
          .real(10, 10 + k % 90)
          .text(11, "[\"I lose deals every month\"]")
          .text(12, random_text(rng, 120, false))
          .text(13, stamp(k))
          .run();
    }
  }
  {
    Insert ins(db,
               "INSERT INTO pains (id, description, frequency_count, priority, notes, created_at, updated_at) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)");
    for (int k = 0; k < pains; ++k) {
      pain_ids.push_back(uuid());
      ins.text(1, pain_ids.back()).text(2, random_text(rng, 60, false)).i64(3, k % 17).i64(4, 1 + k % 5);
      ins.text(5, random_text(rng, 80, false)).text(6, stamp(k)).run();
    }
  }
  {
    Insert link(db, "INSERT INTO pain_interview_links (pain_id, interview_id) VALUES (?1, ?2)");
    // Pain k % pains gets interview k, so at n = 10,000 each pain has two: pain 7 is linked to
    // interviews 7 and 5007.
    for (int k = 0; k < n; ++k) link.text(1, pain_ids[k % pains]).text(2, interview_ids[k]).run();
  }
  {
    Insert ins(db,
               "INSERT INTO features (id, name, description, status, priority, effort_estimate, notes, order_index, "
               "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9)");
    // With n = 2 there is a single pain, and the three links of a feature are all the same pair.
    // OR IGNORE skips a row that breaks a uniqueness constraint, where a plain INSERT would end
    // the run in check().
    Insert link(db, "INSERT OR IGNORE INTO feature_pain_links (feature_id, pain_id) VALUES (?1, ?2)");
    for (int k = 0; k < features; ++k) {
      std::string id = uuid();
      ins.text(1, id).text(2, "Feature " + std::to_string(k)).text(3, random_text(rng, 200, false));
      ins.text(4, k % 2 ? "idea" : "building").i64(5, 1 + k % 5).text(6, "M").text(7, "n").i64(8, k);
      ins.text(9, stamp(k)).run();
      // Feature k takes pains 3k to 3k + 2, wrapping at the end. At n = 10,000 the 500 features
      // reach only the first 1,500 of the 5,000 pains.
      for (int j = 0; j < 3; ++j) link.text(1, id).text(2, pain_ids[(k * 3 + j) % pains]).run();
    }
  }
  {
    Insert ins(db,
               "INSERT INTO customers (id, name, email, company, stage, plan, mrr, health, last_contact, notes, "
               "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?11)");
    const char* stages[] = {"waitlist", "trial", "paying", "churned"};
    // The stages rotate, so 5,000 customers split into 1,250 per stage and each count in
    // stats_summary has rows to find.
    for (int k = 0; k < customers; ++k) {
      ins.text(1, uuid()).text(2, "Customer " + std::to_string(k)).text(3, "c" + std::to_string(k) + "@mail.test");
      ins.text(4, "Company " + std::to_string(k % 300)).text(5, stages[k % 4]).text(6, "pro").real(7, 29 + k % 50);
      ins.text(8, "green").text(9, day(k)).text(10, random_text(rng, 100, false)).text(11, stamp(k)).run();
    }
  }
  // The shell is a separate process and sees committed rows only, so this has to come before any
  // timing.
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Runs the sqlite3 shell and reads all of its output through a pipe.
std::string run_shell(const std::vector<std::string>& argv, double* cpu_ms = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child writes its standard output into the pipe. It does not need the read end, so that is
  // closed on its side.
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the argument list by this null pointer. The other pointers refer
  // to the strings in argv, which outlive the call.
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start sqlite3\n");
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&fa);
  // The parent must give up its own write end before reading; while it is open, read() never
  // reports end of file and the loop below would hang.
  close(fds[1]);
  std::string out;
  char buf[1 << 16];
  // Drains the pipe before waiting for the child. Waiting first could deadlock, because a child
  // with a large reply blocks once the pipe is full.
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  struct rusage ru {};
  // wait4 reaps the child and reports the CPU time of that one process, so repetitions do not add
  // up.
  wait4(pid, &status, 0, &ru);
  if (cpu_ms)
    *cpu_ms = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
  return out;
}

// One command for both sides: command and args go to the dispatcher, sql and param to the shell.
// Change sql along with the store's own query, or the row check in run_size stops the run.
struct Case {
  const char* command;
  Json args;
  std::string sql;    // the same statements for the shell
  std::string param;  // value of ?1 for the shell, if any
};

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// CPU time of this thread: the store commands run on the calling thread.
double thread_cpu_ms() {
  timespec ts{};
  // Work done on any other thread is not counted here and would be missing from the "ours cpu"
  // column.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Takes a copy, so sorting leaves the caller's samples alone. It needs at least one sample, which
// main guarantees by keeping reps at 1 or more. An even count yields the upper middle: 3 for {1,
// 2, 3, 4}.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Rows in the reply, to check both sides answered the same.
size_t rows_in(const std::string& text) {
  // Parsing without exceptions turns invalid or empty text into a discarded value, which is not an
  // array and so counts as 0 rows.
  Json j = Json::parse(text, nullptr, false);
  return j.is_array() ? j.size() : 0;
}

int run_size(int n, int reps, const fs::path& folder, bool keep, const std::string& only) {
  fs::create_directories(folder);
  fs::path path = folder / ("store-bench-" + std::to_string(n) + ".db");
  // Leftovers of an earlier run go first, with the -wal and -shm files, so that populate starts
  // empty and no old log is paired with the new file.
  fs::remove(path);
  fs::remove(path.string() + "-wal");
  fs::remove(path.string() + "-shm");
  auto db = vantoro::store::open_database(path);
  if (!db) {
    std::fprintf(stderr, "%s\n", db.error().display().c_str());
    return 1;
  }
  auto t0 = Clock::now();
  populate(db->get(), n);
  // Moves the write-ahead log into the main file and empties it, so the size printed next covers
  // all the data.
  sqlite3_exec(db->get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  std::printf("\n%d interviews: database built in %.1f s, %.1f MB\n", n, ms_since(t0) / 1000,
              static_cast<double>(fs::file_size(path)) / 1e6);

  vantoro::bridge::Dispatcher d(kKey, vantoro::bridge::Context{}, vantoro::app::command_table(), 1);
  // The connection moves into the StoreLock here, so db must not be used afterwards; populate and
  // the checkpoint have to come first.
  d.set_store(std::make_unique<vantoro::bridge::StoreLock>(std::move(db).value(), path));

  // The search parameter is wrapped in % signs to match anywhere in a column. At 10,000 interviews
  // 100 transcripts match, and LIMIT 50, which covers the whole union, cuts the shell's reply to
  // 50 rows.
  const std::vector<Case> cases = {
      {"interviews_list", Json::object(),
       "SELECT * FROM interviews WHERE deleted_at IS NULL ORDER BY COALESCE(date, created_at) DESC", ""},
      {"pains_list", Json::object(),
       "SELECT p.*, (SELECT COUNT(*) FROM pain_interview_links l WHERE l.pain_id = p.id) AS link_count, "
       "(SELECT COUNT(*) FROM feature_pain_links fl WHERE fl.pain_id = p.id) AS feature_count FROM pains p "
       "WHERE p.deleted_at IS NULL ORDER BY p.frequency_count DESC, p.priority ASC",
       ""},
      {"search_all", Json{{"query", kNeedle}},
       "SELECT 'interview' AS kind, id, agent_name AS title, brokerage AS subtitle FROM interviews WHERE deleted_at "
       "IS NULL AND (agent_name LIKE ?1 OR brokerage LIKE ?1 OR raw_transcript LIKE ?1 OR notes LIKE ?1) UNION ALL "
       "SELECT 'pain' AS kind, id, description AS title, NULL AS subtitle FROM pains WHERE deleted_at IS NULL AND "
       "description LIKE ?1 UNION ALL SELECT 'feature' AS kind, id, name AS title, status AS subtitle FROM features "
       "WHERE deleted_at IS NULL AND (name LIKE ?1 OR description LIKE ?1) UNION ALL SELECT 'customer' AS kind, id, "
       "name AS title, company AS subtitle FROM customers WHERE deleted_at IS NULL AND (name LIKE ?1 OR email LIKE "
       "?1 OR company LIKE ?1) UNION ALL SELECT 'decision' AS kind, id, summary AS title, date AS subtitle FROM "
       "decisions WHERE deleted_at IS NULL AND (summary LIKE ?1 OR reasoning LIKE ?1) LIMIT 50",
       std::string("%") + kNeedle + "%"},
      {"stats_summary", Json::object(),
       "SELECT COUNT(*) FROM customers WHERE stage = 'waitlist' AND deleted_at IS NULL; "
       "SELECT COUNT(*) FROM customers WHERE stage = 'trial' AND deleted_at IS NULL; "
       "SELECT COUNT(*) FROM customers WHERE stage = 'paying' AND deleted_at IS NULL; "
       "SELECT COALESCE(SUM(mrr),0) FROM customers WHERE stage = 'paying' AND deleted_at IS NULL;",
       ""},
  };

  // Stays 0 when --only leaves pains_list out, which skips the index comparison further down.
  double pains_ms = 0, pains_cpu = 0;
  std::printf("%-16s %10s %10s %7s | %10s %10s %7s | %9s %7s\n", "command", "ours ms", "sqlite3 ms", "ratio",
              "ours cpu", "sqlite cpu", "ratio", "reply MB", "rows");
  for (const auto& c : cases) {
    if (!only.empty() && only != c.command) continue;
    std::vector<std::string> argv = {"sqlite3", "-json"};
    if (!c.param.empty()) {
      // -cmd runs before the SQL, so ?1 is already set when the query starts. The value sits in
      // single quotes and must not contain one.
      argv.push_back("-cmd");
      argv.push_back(".parameter set ?1 '" + c.param + "'");
    }
    argv.push_back(path.string());
    argv.push_back(c.sql);

    std::vector<double> t_ours, t_shell, c_ours, c_shell;
    size_t bytes = 0, rows = 0;
    for (int r = 0; r < reps; ++r) {
      auto t = Clock::now();
      double cpu = thread_cpu_ms();
      auto reply = d.call(kKey, c.command, c.args);
      // Building the text belongs inside the timed part, because the shell's time includes
      // formatting its JSON too.
      std::string body = reply.body();
      c_ours.push_back(thread_cpu_ms() - cpu);
      t_ours.push_back(ms_since(t));
      bytes = body.size();
      benchmark::DoNotOptimize(body.data());

      t = Clock::now();
      double child_cpu = 0;
      // The wall time of this side also holds starting the process, opening the file and reading
      // the pipe, which weighs most on small replies.
      std::string out = run_shell(argv, &child_cpu);
      t_shell.push_back(ms_since(t));
      c_shell.push_back(child_cpu);
      benchmark::DoNotOptimize(out.data());

      // Both sides must have answered the same rows (checked outside the timed part).
      if (r == 0) {
        rows = rows_in(body);
        // stats_summary is left out because the shell prints one array per SELECT, and four arrays
        // in a row do not parse as one document.
        if (std::string(c.command) != "stats_summary" && rows != rows_in(out)) {
          std::fprintf(stderr, "%s: %zu rows here, %zu from sqlite3\n", c.command, rows, rows_in(out));
          return 1;
        }
      }
    }
    // Ratios are ours over sqlite3, so 20 ms against 40 ms prints 0.50x and a value below 1 means
    // the dispatcher was faster.
    double a = median(t_ours), b = median(t_shell), ca = median(c_ours), cb = median(c_shell);
    std::printf("%-16s %10.2f %10.2f %6.2fx | %10.2f %10.2f %6.2fx | %9.2f %7zu\n", c.command, a, b, a / b, ca, cb,
                cb > 0 ? ca / cb : 0.0, static_cast<double>(bytes) / 1e6, rows);
    std::fflush(stdout);
    if (std::string(c.command) == "pains_list") pains_ms = a, pains_cpu = ca;
  }
  if (pains_ms > 0) {
    // The same command on the same file as it was before the link table's pain_id index.
    sqlite3* raw = nullptr;
    // The dispatcher owns the first connection, so the index is dropped through a second one.
    // SQLite notices the changed schema when the dispatcher next runs a statement.
    sqlite3_open(path.c_str(), &raw);
    check(sqlite3_exec(raw, "DROP INDEX idx_feature_pain_links_pain", nullptr, nullptr, nullptr), raw);
    std::vector<double> t, c;
    // feature_count looks up links by pain_id once per pain. Without the index each lookup may
    // walk the whole link table: at 10,000 interviews, up to 5,000 × 1,500 = 7.5 million rows.
    for (int r = 0; r < reps; ++r) {
      auto t0 = Clock::now();
      double cpu = thread_cpu_ms();
      std::string body = d.call(kKey, "pains_list", Json::object()).body();
      c.push_back(thread_cpu_ms() - cpu);
      t.push_back(ms_since(t0));
      benchmark::DoNotOptimize(body.data());
    }
    // Puts the index back so that a file kept with --keep has its full schema again.
    check(sqlite3_exec(raw, "CREATE INDEX idx_feature_pain_links_pain ON feature_pain_links(pain_id)", nullptr,
                       nullptr, nullptr),
          raw);
    sqlite3_close(raw);
    double before = median(t), before_cpu = median(c);
    std::printf("pains_list without the feature_pain_links(pain_id) index: %.2f ms (cpu %.2f ms), with it: %.2f ms "
                "(cpu %.2f ms): %.1fx faster\n",
                before, before_cpu, pains_ms, pains_cpu, before / pains_ms);
  }
  if (keep) {
    std::printf("kept %s\n", path.c_str());
    return 0;
  }
  // The dispatcher is destroyed only on return, after these removals. POSIX allows unlinking an
  // open file and frees its space once it is closed.
  fs::remove(path);
  fs::remove(path.string() + "-wal");
  fs::remove(path.string() + "-shm");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10000};
  int reps = 5, large_reps = 1;  // the 100,000 case is slow to repeat
  bool keep = false;
  std::string only;
  fs::path folder = fs::temp_directory_path() / "vantoro-store-bench";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--large") {
      sizes = {10000, 100000};
    } else if (a == "--sizes" && i + 1 < argc) {
      sizes.clear();
      std::string list = argv[++i];
      // For "10000,100000" the first pass takes characters 0 to 4 and moves p to 6; the second
      // finds no comma, takes the rest and ends the loop.
      for (size_t p = 0; p < list.size();) {
        size_t q = list.find(',', p);
        sizes.push_back(std::stoi(list.substr(p, q - p)));
        p = q == std::string::npos ? list.size() : q + 1;
      }
    } else if (a == "--reps" && i + 1 < argc) {
      // An explicit count applies to large sizes too. The minimum of 1 keeps median from indexing
      // an empty vector.
      reps = large_reps = std::max(1, std::stoi(argv[++i]));
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];  // one command, e.g. for a profile
    } else if (a == "--keep") {
      keep = true;  // leave the database file for a closer look
    } else if (a == "--dir" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      // An option that lacks its value also lands here, since each such branch requires a
      // following argument.
      std::fprintf(stderr, "usage: %s [--large] [--sizes N,M] [--reps N] [--dir PATH] [--keep] [--only COMMAND]\n", argv[0]);
      return 2;
    }
  }
  std::printf("median of %d runs (%d above 10,000 interviews); ours = dispatcher call + reply serialised to JSON text; "
              "sqlite3 = the shell with -json, output read through a pipe;\ncpu = user+system time of our "
              "calling thread / of the sqlite3 process\n", reps, large_reps);
  // Exactly 10,000 still uses reps; only larger sizes use large_reps. The first size that fails
  // ends the run, and its code becomes the exit status.
  for (int n : sizes)
    if (int rc = run_size(n, n > 10000 ? large_reps : reps, folder, keep, only)) return rc;
  return 0;
}
