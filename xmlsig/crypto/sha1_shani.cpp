// The block function on the x86 SHA extensions. This file alone is compiled
// with -msha -msse4.1; it runs only after CpuHasShaNi() said yes.
//
// Each sha1rnds4 does four steps; the message schedule is kept in four
// vectors, W[g % 4] holding the words of step group g, and each group starts
// the expansion of the words four groups ahead (msg1, xor, msg2).
#include "xmlsig/crypto/sha1_compress.h"

#if defined(__x86_64__) && defined(__SHA__)
#include <immintrin.h>

#include <utility>

namespace sv::sha1_detail {

namespace {
// Step group G (steps 4G .. 4G+3). `e[G % 2]` receives the E input of this
// group; the other slot keeps ABCD for the next group's sha1nexte.
template <int G>
inline void Group(__m128i& abcd, __m128i (&e)[2], __m128i (&w)[4]) {
  constexpr int kFunction = G / 5;
  __m128i& eIn = e[G % 2];
  __m128i& eNext = e[(G + 1) % 2];
  if constexpr (G == 0) {
    eIn = _mm_add_epi32(eIn, w[0]);
  } else {
    eIn = _mm_sha1nexte_epu32(eIn, w[G % 4]);
  }
  eNext = abcd;
  if constexpr (G >= 3 && G <= 18) w[(G - 3) % 4] = _mm_sha1msg2_epu32(w[(G - 3) % 4], w[G % 4]);
  abcd = _mm_sha1rnds4_epu32(abcd, eIn, kFunction);
  if constexpr (G >= 1 && G <= 16) w[(G - 1) % 4] = _mm_sha1msg1_epu32(w[(G - 1) % 4], w[G % 4]);
  if constexpr (G >= 2 && G <= 17) w[(G - 2) % 4] = _mm_xor_si128(w[(G - 2) % 4], w[G % 4]);
}

template <int... G>
inline void AllGroups(__m128i& abcd, __m128i (&e)[2], __m128i (&w)[4],
                      std::integer_sequence<int, G...>) {
  (Group<G>(abcd, e, w), ...);
}
}  // namespace

void CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

  for (; count > 0; --count, blocks += 64) {
    const __m128i abcdSaved = abcd;
    const __m128i eSaved = e0;
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteSwap);
    __m128i e[2] = {e0, _mm_setzero_si128()};
    AllGroups(abcd, e, w, std::make_integer_sequence<int, 20>{});
    // Group 19 left the ABCD it started from in e[0]: its E for the next block.
    e0 = _mm_sha1nexte_epu32(e[0], eSaved);
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }

  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

}  // namespace sv::sha1_detail

#else

namespace sv::sha1_detail {
void CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  CompressPortable(state, blocks, count);
}
}  // namespace sv::sha1_detail

#endif
