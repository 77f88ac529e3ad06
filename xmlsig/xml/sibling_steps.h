// A test hook: counts the steps from a node to its sibling (NextSibling,
// PreviousSibling, ChildAt and the renumbering of children) while it lives,
// so that a test can show that a walk over a wide element is linear without
// timing it. One count at a time, in the whole process.
#pragma once

#include <cstdint>

namespace sv {

class SiblingStepCount {
public:
  SiblingStepCount();
  ~SiblingStepCount();
  SiblingStepCount(const SiblingStepCount&) = delete;
  SiblingStepCount& operator=(const SiblingStepCount&) = delete;

  std::uint64_t Steps() const;
};

}  // namespace sv
