// 100 MiB through both block functions, fed in uneven pieces, against sha1sum.
#include <gtest/gtest.h>

#include "test_support.h"
#include "xmlsig/crypto/sha1.h"

namespace sv {
namespace {

TEST(Sha1Large, HundredMebibytesInUnevenPiecesEqualSha1sum) {
  // 100 << 20 is 104,857,600 octets. The fixed seed gives the same data on every run.
  const Octets data = test::PseudoRandom(100u << 20, 42);
  const std::string peer = test::PeerSha1(data);

  // Engines this CPU cannot run are skipped, so such a machine checks only Portable.
  for (const TSvSHA1Engine engine : {TSvSHA1Engine::Portable, TSvSHA1Engine::ShaNi}) {
    if (!TSvSHA1::EngineAvailable(engine)) continue;
    TSvSHA1 sha(engine);
    // The sizes mix single octets, sizes just under and over a block, a power of two and large odd
    // counts, so piece boundaries fall at varied block offsets.
    static constexpr std::size_t kPieces[] = {1, 1'000'003, 63, 65'536, 65, 4'999'999};
    std::size_t at = 0;
    for (std::size_t i = 0; at < data.size(); ++i) {
      const std::size_t n = std::min(kPieces[i % std::size(kPieces)], data.size() - at);
      sha.Update(data.data() + at, n);
      at += n;
    }
    const TSvSHA1Digest d = sha.Final();
    EXPECT_EQ(test::Hex(Octets(d.begin(), d.end())), peer) << (engine == TSvSHA1Engine::ShaNi ? "ShaNi" : "Portable");
  }
}

}  // namespace
}  // namespace sv
