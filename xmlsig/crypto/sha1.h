// SHA-1 (FIPS 180-4) with an incremental interface: Init, any number of
// Update calls, Final. Whole 64-octet blocks are compressed straight from the
// caller's buffer; only a partial block is copied.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sv {

using Sha1Digest = std::array<std::uint8_t, 20>;

// Which block function runs. Auto picks the CPU's SHA instructions when the
// processor has them, else the portable code.
enum class Sha1Engine { Auto, Portable, ShaNi };

class Sha1 {
public:
  static constexpr std::size_t kBlockSize = 64;
  static constexpr std::size_t kDigestSize = 20;

  explicit Sha1(Sha1Engine engine = Sha1Engine::Auto);

  // Count 0, empty buffer, the standard initial chaining values.
  void Init();
  void Update(const std::uint8_t* octets, std::size_t length);
  void Update(std::span<const std::uint8_t> octets) { Update(octets.data(), octets.size()); }
  // The digest of everything fed since Init. The context starts over afterwards.
  Sha1Digest Final();

  static Sha1Digest Digest(const std::uint8_t* octets, std::size_t length);
  static Sha1Digest Digest(std::span<const std::uint8_t> octets) {
    return Digest(octets.data(), octets.size());
  }

  // The engine that actually runs (ShaNi falls back to Portable where the CPU lacks it).
  Sha1Engine Engine() const { return engine_; }
  static bool EngineAvailable(Sha1Engine engine);

  // Octets fed since Init, and those waiting in the block buffer (0..63).
  std::uint64_t Count() const { return count_; }
  std::size_t Waiting() const { return waiting_; }

private:
  using CompressFn = void (*)(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

  Sha1Engine engine_;
  CompressFn compress_;
  std::uint64_t count_ = 0;
  std::array<std::uint8_t, kBlockSize> buffer_{};
  std::size_t waiting_ = 0;
  std::array<std::uint32_t, 5> state_{};
};

}  // namespace sv
