/*
 * Keeps one process-wide atomic total of sibling steps: constructing a SiblingStepCount zeroes it
 * and turns counting on, destroying it turns counting off, and Steps reads it.
 */
#include "xmlsig/xml/sibling_steps.h"

#include "xmlsig/xml/dom_node.h"

namespace sv {

namespace {
std::atomic<std::uint64_t> g_steps{0};
}

namespace detail {
std::atomic<bool> g_countSiblingSteps{false};

// Relaxed order suffices because only the total is read.
void CountSiblingSteps(std::uint64_t steps) noexcept { g_steps.fetch_add(steps, std::memory_order_relaxed); }
}  // namespace detail

SiblingStepCount::SiblingStepCount() {
  g_steps.store(0);
  detail::g_countSiblingSteps.store(true);
}

SiblingStepCount::~SiblingStepCount() { detail::g_countSiblingSteps.store(false); }

std::uint64_t SiblingStepCount::Steps() const { return g_steps.load(); }

}  // namespace sv
