// The standard block function in plain C++: 16 big-endian words expanded in a
// 16-word ring, four rounds of 20 steps.
#include "xmlsig/crypto/sha1_compress.h"

namespace sv::sha1_detail {

namespace {
// Called only with n = 1, 5 or 30, so neither shift reaches 32 bits.
inline std::uint32_t Rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline std::uint32_t LoadBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Choose takes each bit from c where b is set and from d elsewhere. Parity is the XOR of the three
// inputs. Majority sets a bit where at least two inputs have it.
struct Choose { static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); } };
struct Parity { static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; } };
struct Majority { static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return (b & c) | (d & (b | c)); } };

// Twenty steps of one round; words from `first` on are expanded in place.
template <typename Fn, std::uint32_t K>
inline void Round(std::uint32_t (&w)[16], int first, std::uint32_t& a, std::uint32_t& b,
                  std::uint32_t& c, std::uint32_t& d, std::uint32_t& e) {
  for (int t = first; t < first + 20; ++t) {
    std::uint32_t word;
    // Only the first round reads the 16 loaded words directly.
    if (t < 16) {
      word = w[t];
    } else {
      // W[t] = rol1(W[t−3] ^ W[t−8] ^ W[t−14] ^ W[t−16]). In a 16-word ring, t−3, t−8, t−14 and
      // t−16 are the slots (t+13), (t+8), (t+2) and t mod 16. Slot t is overwritten only after
      // W[t−16], its old content, has been read for the last time.
      word = Rol(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
      w[t & 15] = word;
    }
    const std::uint32_t temp = Rol(a, 5) + Fn::F(b, c, d) + e + K + word;
    // The five working values shift down one place each step; only `a` takes the new sum.
    e = d;
    d = c;
    c = Rol(b, 30);
    b = a;
    a = temp;
  }
}
}  // namespace

void CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian32(blocks + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // The rounds must run in this order. Each one continues the ring expansion from where the
    // previous round left it.
    Round<Choose, 0x5A827999u>(w, 0, a, b, c, d, e);
    Round<Parity, 0x6ED9EBA1u>(w, 20, a, b, c, d, e);
    Round<Majority, 0x8F1BBCDCu>(w, 40, a, b, c, d, e);
    Round<Parity, 0xCA62C1D6u>(w, 60, a, b, c, d, e);
    // Feed-forward: the block's result is added to the chaining values modulo 2^32 before the next
    // block starts.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  }
}

}  // namespace sv::sha1_detail
