/*
 * Implements the shared helpers: repeatable octets from a xorshift64* generator, DER built with
 * the library's own simple tag encoder, and sha1sum run as a child process on the octets.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include "testsupport/core/process.h"
#include "xmlsig/crypto/asn1_tree.h"

namespace sv::test {

Octets PseudoRandom(std::size_t length, std::uint32_t seed) {
  Octets out(length);
  // The seed changes only the low 32 bits of a fixed non-zero start, so the state is never zero,
  // which xorshift needs.
  std::uint64_t x = 0x9E3779B97F4A7C15ull ^ seed;
  for (auto& o : out) {  // xorshift64*
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    o = static_cast<std::uint8_t>((x * 0x2545F4914F6CDD1Dull) >> 56);
  }
  return out;
}

Octets Tlv(std::uint8_t tag, const Octets& content) { return TSvASN1SimpleTag(tag, content).EncodedOctets(); }

Octets Join(const std::vector<Octets>& parts) {
  Octets out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::string PeerSha1(const Octets& data) {
  const mdfe::testcore::ProcessResult r =
      mdfe::testcore::RunProcess({"sha1sum"}, {.input = std::string(data.begin(), data.end())});
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  // The first 40 characters are the 160-bit digest in hex, before sha1sum's file-name column.
  return r.output.substr(0, 40);
}

}  // namespace sv::test
