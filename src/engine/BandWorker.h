#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orbelin {

// A second thread kept for drawing one band of a picture while the caller draws another. Its
// thread starts with the first piece of work and ends with the worker.
class BandWorker {
public:
    BandWorker() = default;
    ~BandWorker();
    BandWorker(const BandWorker&) = delete;
    BandWorker& operator=(const BandWorker&) = delete;

    // Starts `theirs` on the worker's thread (or runs it here without a thread to spare) and
    // returns; wait() returns once it is done. `theirs` must live until then.
    void start(const std::function<void()>& theirs);
    void wait();

private:
    void loop();

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* work_ = nullptr;
    bool busy_ = false;
    bool quit_ = false;
    bool failed_ = false; // no thread could be started
};

} // namespace orbelin
