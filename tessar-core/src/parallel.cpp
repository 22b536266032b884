/*
 * Runs work in numbered parts side by side. parallel_part_count decides how many parts a size
 * merits, capped at most_parallel_parts. run_parts runs part 0 on the calling thread and the
 * others on new threads. It joins them all, then rethrows a stored failure.
 */
#include "tessar/parallel.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>
#include <thread>

namespace tessar {

std::size_t parallel_part_count(std::size_t size, std::size_t parallel_from) {
    if (size < parallel_from) return 1;
    // hardware_concurrency may report 0, and the clamp turns that into 1 part.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, most_parallel_parts);
}

namespace {

// Joins the threads started so far, also when the calling thread's own part throws.
struct Workers {
    std::array<std::thread, most_parallel_parts> threads;
    ~Workers() {
        for (std::thread& thread : threads) {
            if (thread.joinable()) thread.join();
        }
    }
};

}  // namespace

void run_parts(std::size_t count, const std::function<void(std::size_t)>& part) {
    count = std::min(count, most_parallel_parts);
    std::array<std::exception_ptr, most_parallel_parts> failures;
    const auto run = [&](std::size_t k) {
        try {
            part(k);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    {
        Workers workers;
        for (std::size_t k = 1; k < count; ++k) {
            try {
                workers.threads[k] = std::thread(run, k);
            } catch (const std::system_error&) {
                run(k);  // no thread to be had: this one runs the part
            }
        }
        if (count > 0) run(0);
    }
    // Rethrown only after every thread has joined. The lowest failing part wins and any later
    // failures are dropped.
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace tessar
