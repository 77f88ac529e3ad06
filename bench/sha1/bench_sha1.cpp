// Hashes 256 MiB with our SHA-1 (each block function) and with OpenSSL's, and
// prints the throughput and our speed as a fraction of OpenSSL's. The best of
// a few rounds counts, so a busy machine disturbs the figures less.
//
//   bench_sha1 [MiB] [rounds]
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "xmlsig/crypto/sha1.h"

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int rounds, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Fed in 64 KiB pieces, as a stream of canonical octets would be.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

int main(int argc, char** argv) {
  const std::size_t mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 256;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::vector<std::uint8_t> data(mebibytes << 20);
  std::uint32_t x = 2463534242u;
  for (auto& o : data) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    o = static_cast<std::uint8_t>(x);
  }

  unsigned char peerDigest[EVP_MAX_MD_SIZE];
  const double peer = BestSeconds(rounds, [&] {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr);
    for (std::size_t at = 0; at < data.size(); at += kPiece)
      EVP_DigestUpdate(ctx, data.data() + at, std::min(kPiece, data.size() - at));
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, peerDigest, &len);
    EVP_MD_CTX_free(ctx);
  });

  const double mib = static_cast<double>(mebibytes);
  std::printf("SHA-1 over %zu MiB, best of %d rounds\n", mebibytes, rounds);
  std::printf("  OpenSSL   %8.1f MiB/s\n", mib / peer);

  int status = 0;
  for (const sv::Sha1Engine engine : {sv::Sha1Engine::ShaNi, sv::Sha1Engine::Portable}) {
    if (!sv::Sha1::EngineAvailable(engine)) continue;
    sv::Sha1Digest digest{};
    const double ours = BestSeconds(rounds, [&] {
      sv::Sha1 sha(engine);
      for (std::size_t at = 0; at < data.size(); at += kPiece) sha.Update(data.data() + at, std::min(kPiece, data.size() - at));
      digest = sha.Final();
    });
    const bool same = std::memcmp(digest.data(), peerDigest, digest.size()) == 0;
    if (!same) status = 1;
    std::printf("  ours %-8s %8.1f MiB/s  ratio %.2f%s\n", engine == sv::Sha1Engine::ShaNi ? "SHA-NI" : "portable",
                mib / ours, peer / ours, same ? "" : "  DIGEST DIFFERS");
  }
  const char* autoName = sv::Sha1().Engine() == sv::Sha1Engine::ShaNi ? "SHA-NI" : "portable";
  std::printf("  (the default engine on this CPU: %s)\n", autoName);
  return status;
}
