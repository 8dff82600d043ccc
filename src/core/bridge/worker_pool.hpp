// A fixed pool of worker threads for the network commands, with one thread kept for short tasks.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantoro::bridge {

class WorkerPool {
 public:
  // With more than one thread, long tasks never occupy the last one: a short task (a key check,
  // an update check) starts at once even while every other thread waits on a slow reply.
  explicit WorkerPool(unsigned threads);
  // Runs what is queued, then joins.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> task, bool long_running = false);

 private:
  struct Task {
    std::function<void()> fn;
    bool long_running;
  };
  void run();
  // The first queued task that may start now, or end().
  std::deque<Task>::iterator next_runnable();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Task> tasks_;
  unsigned long_limit_;
  unsigned long_running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vantoro::bridge
