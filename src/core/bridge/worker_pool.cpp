// Worker pool: tasks run in arrival order on whichever thread is free, long ones up to their cap.
#include "bridge/worker_pool.hpp"

namespace vantoro::bridge {

WorkerPool::WorkerPool(unsigned threads) {
  if (threads == 0) threads = 1;
  long_limit_ = threads > 1 ? threads - 1 : 1;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lk(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> task, bool long_running) {
  {
    std::lock_guard lk(mu_);
    tasks_.push_back({std::move(task), long_running});
  }
  cv_.notify_one();
}

std::deque<WorkerPool::Task>::iterator WorkerPool::next_runnable() {
  if (long_running_ < long_limit_) return tasks_.begin();
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
    if (!it->long_running) return it;
  return tasks_.end();
}

void WorkerPool::run() {
  for (;;) {
    Task task;
    {
      std::unique_lock lk(mu_);
      cv_.wait(lk, [this] { return next_runnable() != tasks_.end() || (stopping_ && tasks_.empty()); });
      auto it = next_runnable();
      if (it == tasks_.end()) return;  // stopping with nothing left
      task = std::move(*it);
      tasks_.erase(it);
      if (task.long_running) ++long_running_;
    }
    task.fn();
    if (task.long_running) {
      {
        std::lock_guard lk(mu_);
        --long_running_;
      }
      // A long task that waited for its turn may start now.
      cv_.notify_all();
    }
  }
}

}  // namespace vantoro::bridge
