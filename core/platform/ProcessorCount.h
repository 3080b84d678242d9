#pragma once

namespace vexo {

// Processors this process may run on (its affinity, where the system has one),
// at least 1. Unlike std::thread::hardware_concurrency it honours a narrowed
// affinity, so work pinned to two cores is not split over eight threads.
int usableProcessorCount();

} // namespace vexo
