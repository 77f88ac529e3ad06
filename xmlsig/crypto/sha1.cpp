/*
 * Incremental SHA-1 whose block function is chosen once, in the constructor. The SHA-NI compressor
 * is used when the engine is not Portable and the CPU reports support; otherwise the portable one
 * is used. Update first tops up the partial block in buffer_, then compresses whole blocks
 * straight from the caller's memory, and keeps any remainder. Final pads the data, appends the bit
 * length, and writes the five chaining values big-endian. It then calls Init, so the same object
 * can hash again.
 */
#include "xmlsig/crypto/sha1.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "xmlsig/crypto/sha1_compress.h"

namespace sv {

namespace {
constexpr std::array<std::uint32_t, 5> kInitialState = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu,
                                                        0x10325476u, 0xC3D2E1F0u};

void StoreBigEndian64(std::uint8_t* out, std::uint64_t v) {
  for (int i = 7; i >= 0; --i, v >>= 8) out[i] = static_cast<std::uint8_t>(v);
}
}  // namespace

namespace sha1_detail {
bool CpuHasShaNi() {
#if defined(__x86_64__)
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // CPUID leaf 1 reports SSSE3 (ECX bit 9) and SSE4.1 (ECX bit 19), and leaf 7 reports SHA (EBX
    // bit 29). The function-local static runs this probe only once.
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & (1u << 9)) != 0, sse41 = (c & (1u << 19)) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & (1u << 29)) != 0;
  }();
  return has;
#else
  return false;
#endif
}
}  // namespace sha1_detail

bool Sha1::EngineAvailable(Sha1Engine engine) {
  switch (engine) {
    case Sha1Engine::Auto:
    case Sha1Engine::Portable: return true;
    case Sha1Engine::ShaNi: return sha1_detail::CpuHasShaNi();
  }
  return false;
}

Sha1::Sha1(Sha1Engine engine) {
  // Both Auto and a ShaNi request fall back to Portable when the CPU lacks the instructions.
  const bool shaNi = engine != Sha1Engine::Portable && sha1_detail::CpuHasShaNi();
  engine_ = shaNi ? Sha1Engine::ShaNi : Sha1Engine::Portable;
  compress_ = shaNi ? &sha1_detail::CompressShaNi : &sha1_detail::CompressPortable;
  Init();
}

void Sha1::Init() {
  count_ = 0;
  buffer_.fill(0);
  waiting_ = 0;
  state_ = kInitialState;
}

void Sha1::Update(const std::uint8_t* octets, std::size_t length) {
  if (length == 0) return;
  count_ += length;
  // The waiting partial block must be completed first, so that octets reach the compressor in
  // order.
  if (waiting_ > 0) {
    const std::size_t take = std::min(kBlockSize - waiting_, length);
    std::memcpy(buffer_.data() + waiting_, octets, take);
    waiting_ += take;
    octets += take;
    length -= take;
    // The block is still not full, so nothing is compressed and the octets stay buffered.
    if (waiting_ < kBlockSize) return;
    compress_(state_.data(), buffer_.data(), 1);
    waiting_ = 0;
  }
  if (const std::size_t blocks = length / kBlockSize; blocks > 0) {
    compress_(state_.data(), octets, blocks);
    octets += blocks * kBlockSize;
    length -= blocks * kBlockSize;
  }
  // waiting_ is 0 at this point, so the remainder (under 64 octets) goes to the start of the
  // buffer.
  if (length > 0) {
    std::memcpy(buffer_.data(), octets, length);
    waiting_ = length;
  }
}

Sha1Digest Sha1::Final() {
  // One block when the length still fits behind the marker octet, else two.
  std::array<std::uint8_t, 2 * kBlockSize> work{};
  std::memcpy(work.data(), buffer_.data(), waiting_);
  work[waiting_] = 0x80;
  // The marker octet plus 8 length octets must fit. With waiting_ = 55, the marker is at 55 and
  // the length at 56..63. With waiting_ = 56, the length moves to 120..127 in a second block.
  // Because `work` is zero-initialised, the padding is already zeros.
  const std::size_t blocks = waiting_ <= kBlockSize - 9 ? 1 : 2;
  // The length is stored in bits, so 3 octets fed give 24.
  StoreBigEndian64(work.data() + blocks * kBlockSize - 8, count_ * 8);
  compress_(state_.data(), work.data(), blocks);

  Sha1Digest digest;
  for (std::size_t i = 0; i < 5; ++i) {
    digest[4 * i] = static_cast<std::uint8_t>(state_[i] >> 24);
    digest[4 * i + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
    digest[4 * i + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
    digest[4 * i + 3] = static_cast<std::uint8_t>(state_[i]);
  }
  Init();
  return digest;
}

Sha1Digest Sha1::Digest(const std::uint8_t* octets, std::size_t length) {
  Sha1 sha;
  sha.Update(octets, length);
  return sha.Final();
}

}  // namespace sv
