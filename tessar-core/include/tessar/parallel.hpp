// Work split into parts that run side by side, for the few steps whose lists grow to millions.
#pragma once

#include <cstddef>
#include <functional>

namespace tessar {

// The most parts run_parts runs side by side.
inline constexpr std::size_t most_parallel_parts = 4;

// How many parts a job of `size` units is worth: 1 below `parallel_from` units (threads would cost
// more than they save), else as many as there are cores, at most most_parallel_parts.
std::size_t parallel_part_count(std::size_t size, std::size_t parallel_from);

// Calls part(k) for each k below count (at most most_parallel_parts): part 0 on the calling
// thread, the others each on a thread of its own, or on the calling thread when no thread can be
// started. Returns when all are done; an exception of a part is thrown again here (the first of
// them by part number).
void run_parts(std::size_t count, const std::function<void(std::size_t)>& part);

}  // namespace tessar
