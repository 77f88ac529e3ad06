// Runs a piece of work once in a child process that has done nothing since the
// fork, and reports how long it took and how much the child's resident memory
// grew at its peak. A fresh child is what "cold" means here: the heap holds no
// memory freed by earlier runs, so every page the work touches is new.
#pragma once

#include <functional>

namespace bench {

struct ColdRun {
  double seconds = 0;
  double peakGrowthMiB = -1;  // negative when the kernel does not let us reset the peak
  double peakMiB = -1;        // the child's whole resident peak during the work (VmHWM)
};

ColdRun RunCold(const std::function<void()>& work);
// The same after `prepare` ran in the child, outside the clock and the peak:
// the state the work starts from (a document already open, say).
ColdRun RunCold(const std::function<void()>& prepare, const std::function<void()>& work);

// The best (shortest) of a few cold runs; the peak of the same run.
ColdRun BestCold(int runs, const std::function<void()>& work);

}  // namespace bench
