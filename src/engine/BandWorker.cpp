/*
 * Runs one piece of work at a time on a thread started by the first start() call; wait() blocks
 * until it ends. The shared mutex guards the work pointer and the busy and quit flags, one
 * condition variable waking the thread and the other the waiter.
 */
#include "engine/BandWorker.h"

#include <system_error>

namespace orbelin {

BandWorker::~BandWorker() {
    // No thread was started, so there is nothing to stop.
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BandWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || work_ != nullptr; });
        if (quit_)
            return;
        const std::function<void()>* work = work_;
        // The lock is released while the work runs, so the destructor and wait() can take the
        // mutex meanwhile.
        lock.unlock();
        (*work)();
        lock.lock();
        work_ = nullptr;
        busy_ = false;
        done_.notify_one();
    }
}

void BandWorker::start(const std::function<void()>& theirs) {
    if (!thread_.joinable() && !failed_) {
        try {
            thread_ = std::thread(&BandWorker::loop, this);
        } catch (const std::system_error&) {
            failed_ = true;
        }
    }
    if (failed_) {
        // Without a thread the work runs here; busy_ stays false, so wait() returns at once.
        theirs();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        work_ = &theirs;
        busy_ = true;
    }
    wake_.notify_one();
}

void BandWorker::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
}

} // namespace orbelin
