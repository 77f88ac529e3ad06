/*
 * Checks the SHA-1 context against published digests and against sha1sum, once for each block
 * function the CPU offers. The parametrised suite runs every test for Portable and for ShaNi, and
 * SetUp skips ShaNi where the instructions are absent. Other tests feed the same data whole, in
 * uneven pieces and at several lengths and pointer offsets, and require equal digests. The tests
 * also rely on Final returning the digest and leaving the context ready for new input.
 */
#include "xmlsig/crypto/sha1.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"

#include "test_support.h"

namespace sv {
namespace {

using test::Bytes;
using test::Hex;

std::string DigestHex(const TSvSHA1Digest& d) { return Hex(Octets(d.begin(), d.end())); }

// Feeds `data` in pieces whose sizes cycle through `pieces`.
TSvSHA1Digest InPieces(TSvSHA1Engine engine, const Octets& data, std::initializer_list<std::size_t> pieces) {
  TSvSHA1 sha(engine);
  std::size_t at = 0;
  for (auto it = pieces.begin(); at < data.size(); ++it) {
    if (it == pieces.end()) it = pieces.begin();
    const std::size_t n = std::min(*it, data.size() - at);
    sha.Update(data.data() + at, n);
    at += n;
  }
  return sha.Final();
}

class Sha1Engine : public ::testing::TestWithParam<TSvSHA1Engine> {
protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body for this parameter.
    if (!TSvSHA1::EngineAvailable(GetParam())) GTEST_SKIP() << "this CPU has no SHA instructions";
  }
};

TEST_P(Sha1Engine, RunsTheRequestedBlockFunction) { EXPECT_EQ(TSvSHA1(GetParam()).Engine(), GetParam()); }

// The failure message shows at most the first 60 characters, which keeps the million-'a' case
// readable.
TEST_P(Sha1Engine, PublishedTestMessages) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    TSvSHA1 sha(GetParam());
    sha.Update(Bytes(c.message));
    EXPECT_EQ(DigestHex(sha.Final()), c.digest) << c.message.substr(0, 60);
  }
}

// Writes prefixes of length 0 to 200 to files m0 to m200 and runs sha1sum once over all of them.
// Each "digest path" line is matched back by file name, and the count of 201 proves every file was
// compared.
TEST_P(Sha1Engine, EqualsSha1sumForEveryLengthUpTo200) {
  mdfe::testsupport::TempFolder dir;
  const Octets data = test::PseudoRandom(200, 7);
  std::map<std::string, std::string> ours;
  std::vector<std::string> sha1sum{"sha1sum"};
  for (std::size_t n = 0; n <= 200; ++n) {
    const std::string name = "m" + std::to_string(n);
    mdfe::testsupport::WriteFile(dir / name, Octets(data.begin(), data.begin() + static_cast<long>(n)));
    sha1sum.push_back((dir / name).string());
    TSvSHA1 sha(GetParam());
    sha.Update(data.data(), n);
    ours[name] = DigestHex(sha.Final());
  }
  const mdfe::testsupport::ProcessResult r = mdfe::testsupport::RunProcess(sha1sum);
  ASSERT_TRUE(mdfe::testsupport::Succeeded(r));
  std::istringstream peer(r.output);
  std::string digest, path;
  int compared = 0;
  while (peer >> digest >> path) {
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(ours.at(name), digest) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 201);
}

// Includes a zero-size piece, an exact 64-octet block and 127, which crosses a block boundary.
TEST_P(Sha1Engine, UnevenPiecesGiveTheDigestOfTheWhole) {
  const Octets data = test::PseudoRandom(10'000, 3);
  const TSvSHA1Digest whole = InPieces(GetParam(), data, {data.size()});
  for (const auto& pieces : {std::initializer_list<std::size_t>{1}, {63}, {65}, {1, 63, 65}, {0, 64, 127, 3}})
    EXPECT_EQ(InPieces(GetParam(), data, pieces), whole);
}

TEST_P(Sha1Engine, OneMebibyteInUnevenPiecesEqualsSha1sum) {
  const Octets data = test::PseudoRandom(1 << 20, 11);
  EXPECT_EQ(DigestHex(InPieces(GetParam(), data, {1, 4095, 63, 65, 100'000, 7})), test::PeerSha1(data));
}

// A full block is processed at once, so 64 leaves nothing waiting. The one-shot Digest must match
// the streamed result.
TEST_P(Sha1Engine, OctetsWaitOnlyForAPartialBlock) {
  // 55 waiting octets leave room for the length in one final block; 56 and 63 need two.
  const Octets data = test::PseudoRandom(64 + 63, 5);
  for (const std::size_t n : {55u, 56u, 63u, 64u, 64u + 55u, 64u + 63u}) {
    TSvSHA1 sha(GetParam());
    sha.Update(data.data(), n);
    EXPECT_EQ(sha.Waiting(), n % 64) << n;
    EXPECT_EQ(sha.Count(), n);
    EXPECT_EQ(sha.Final(), TSvSHA1::Digest(data.data(), n)) << n;
  }
}

TEST_P(Sha1Engine, FinalStartsTheContextOver) {
  TSvSHA1 sha(GetParam());
  sha.Update(Bytes("something else"));
  sha.Final();
  sha.Update(Bytes("abc"));
  EXPECT_EQ(DigestHex(sha.Final()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace

// Declared in namespace sv so gtest finds it by argument-dependent lookup and prints the engine by
// name.
inline void PrintTo(TSvSHA1Engine engine, std::ostream* os) { *os << (engine == TSvSHA1Engine::Portable ? "Portable" : "ShaNi"); }

namespace {

// The generator gives test names such as Engines/Sha1Engine.PublishedTestMessages/ShaNi.
INSTANTIATE_TEST_SUITE_P(Engines, Sha1Engine, ::testing::Values(TSvSHA1Engine::Portable, TSvSHA1Engine::ShaNi),
                         [](const ::testing::TestParamInfo<TSvSHA1Engine>& p) {
                           return p.param == TSvSHA1Engine::Portable ? std::string("Portable") : std::string("ShaNi");
                         });

// Offsets 0, 5, 10 and 15 give unaligned input. Lengths run from 0 to 4087 in steps of 61. ASSERT
// stops at the first disagreement.
TEST(Sha1, EnginesAgreeOnManyLengthsAndAlignments) {
  if (!TSvSHA1::EngineAvailable(TSvSHA1Engine::ShaNi)) GTEST_SKIP() << "this CPU has no SHA instructions";
  const Octets data = test::PseudoRandom(4096 + 16, 9);
  for (std::size_t offset = 0; offset < 16; offset += 5)
    for (std::size_t n = 0; n <= 4096; n += 61) {
      TSvSHA1 a(TSvSHA1Engine::Portable), b(TSvSHA1Engine::ShaNi);
      a.Update(data.data() + offset, n);
      b.Update(data.data() + offset, n);
      ASSERT_EQ(a.Final(), b.Final()) << "offset " << offset << " length " << n;
    }
}

}  // namespace
}  // namespace sv
