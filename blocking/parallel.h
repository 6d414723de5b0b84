// Work spread over a few threads: each takes the next task as soon as it is free,
// so a long task does not hold back the short ones queued behind it.
#pragma once

#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace blocking::parallel {

// As many threads as the machine runs at once, and no more than four: past that they
// only take the processor from the engine that starts beside the blocker.
inline int threadCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// task(i) for every i in [0, count), in order of i as threads become free; the
// calling thread is one of the `threads`. Returns when every task has returned.
template<typename Task>
void forEach(size_t count, int threads, Task &&task)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            task(i);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads && size_t(t) < count; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
}

} // namespace blocking::parallel
