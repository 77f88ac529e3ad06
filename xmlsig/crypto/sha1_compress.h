// Block functions behind Sha1: `count` consecutive 64-octet blocks are
// folded into the five chaining values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sv::sha1_detail {

void CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

// Present only on x86-64 builds; call it only when CpuHasShaNi() is true.
void CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
bool CpuHasShaNi();

}  // namespace sv::sha1_detail
