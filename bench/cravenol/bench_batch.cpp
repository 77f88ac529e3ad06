// Builds a 50-document enviMDFe batch the way "Assinar e Gerar Lote dos
// arquivos selecionados" does, through the batch builder's core: each MDF-e
// file read, signed through libSelvarin's fncAssinarXML (store listing,
// default-certificate file, document form, tree index, KeyInfo reduction)
// and joined, the batch written atomically. Beside it, in the same run, the
// engine alone signs the same 50 documents in memory (read, signed with the
// form's own signing step, written to bytes), with the certificate and key
// read from the store for each document as the library must read them, and
// with them read once. Prints the time of each and the batch's overhead over
// the engine and over the 50 library calls alone: what the batch core adds
// to the signatures (reading the files, joining, writing the batch) is
// aimed at 10 % of the calls or less.
//
//   bench_cravenol [rounds]
//
// The key and certificate are made for the run in a temporary store, and
// "DefCertificado.res" is put beside this program for the run (the library
// reads it from the folder of the running program); both go afterwards.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "editor/selvarin/selvarin_link.h"
#include "messages/cravenol/batch_core.h"
#include "platform/certstore/certificate_store.h"
#include "platform/files/files.h"
#include "signing/mainform/sign_element.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/xml/dom.h"

namespace {

namespace fs = std::filesystem;
using mdfe::editor::cravenol::BatchCells;

constexpr int kDocuments = 50;

// The calling thread's processor time: all the work is on that thread.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// "DefCertificado.res" beside this program while it runs; what was there before comes back.
class DefaultRowBesideTheProgram {
public:
  DefaultRowBesideTheProgram() : file_(fs::read_symlink("/proc/self/exe").parent_path() / "DefCertificado.res") {
    if (fs::exists(file_)) previous_ = mdfe::platform::ReadWholeFile(file_);
    mdfe::platform::WriteFileAtomic(file_, "0\r\n");
  }
  ~DefaultRowBesideTheProgram() {
    try {
      if (previous_) mdfe::platform::WriteFileAtomic(file_, *previous_);
      else fs::remove(file_);
    } catch (...) {
    }
  }
  DefaultRowBesideTheProgram(const DefaultRowBesideTheProgram&) = delete;
  DefaultRowBesideTheProgram& operator=(const DefaultRowBesideTheProgram&) = delete;

private:
  fs::path file_;
  std::optional<std::string> previous_;
};

// The engine's part of one signature: load, sign infMDFe, write to bytes.
std::size_t SignWithTheEngine(const std::string& bytes, sv::TSvX509Certificate& certificate) {
  auto document = sv::TSvXMLDOMDocument::Create();
  document->LoadFromBytes(bytes, u"utf-8");
  sv::TSvXMLDOMElement* target = document->DocumentElement()->FindChildElement(u"infMDFe");
  mdfe::signing::SignElement(*document, *target, target->GetAttribute(u"Id"), &certificate);
  return document->SaveToBytes(sv::xcmNone, u"utf-8").size();
}

struct Figures {
  double fastest, median;
};

Figures Summary(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return {t.front(), t[t.size() / 2]};
}

int Bench(int rounds) {
  const mdfe::bench::RunFolder run(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp", "bench-cravenol-");
  const fs::path& root = run.Path();
  const fs::path store = root / "data" / "mdfe" / "MY";
  fs::create_directories(store);
  const mdfe::bench::KeyFiles keyFiles = mdfe::bench::MakeKeyAndCertificate(root, 2048, 30);
  mdfe::bench::WriteStoreRow(keyFiles, store / "a.pem");
  fs::remove(keyFiles.key);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const DefaultRowBesideTheProgram defaultRow;

  const std::string sample = mdfe::platform::ReadWholeFile(fs::path(MDFE_EXAMPLES_DATA) / "mdfe-exemplo.xml");
  const fs::path folder = root / "lote";
  fs::create_directories(folder);
  std::vector<fs::path> files;
  for (int i = 0; i < kDocuments; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "mdfe-%02d.xml", i);
    files.push_back(folder / name);
    mdfe::bench::WriteFile(files.back(), sample);
  }
  const BatchCells cells{"3.00", "123456789012345", ""};
  mdfe::editor::SelvarinSigner signer;

  const auto fromStore = [&](sv::TSvX509Certificate& certificate) {
    mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
    certificate.LoadFromOctets(listing.rows.at(0).certificate);
    certificate.AttachPrivateKey(listing.rows.at(0).privateKey);
  };
  sv::TSvX509Certificate kept;
  fromStore(kept);

  std::size_t sink = 0;
  const std::vector<std::function<void()>> variants = {
      [&] {  // the batch core with the library
        const auto batch = mdfe::editor::cravenol::SignIntoBatch(signer, cells, files, nullptr);
        if (!batch.bytes) throw std::runtime_error("no batch: " + batch.refusal);
        const auto target = mdfe::editor::cravenol::CheckBatchTarget(folder, "456789012345-env-lote.xml", files);
        mdfe::editor::cravenol::WriteBatch(target, *batch.bytes);
        sink += batch.bytes->size();
      },
      [&] {  // the library alone: the same 50 calls, nothing joined or written
        for (const fs::path& file : files)
          sink += signer.Sign(mdfe::platform::SplitLines(mdfe::platform::ReadWholeFile(file))).size();
      },
      [&] {  // the engine, certificate and key from the store for each document
        for (const fs::path& file : files) {
          sv::TSvX509Certificate certificate;
          fromStore(certificate);
          sink += SignWithTheEngine(mdfe::platform::ReadWholeFile(file), certificate);
        }
      },
      [&] {  // the engine, certificate and key read once
        for (const fs::path& file : files) sink += SignWithTheEngine(mdfe::platform::ReadWholeFile(file), kept);
      }};

  // Rounds in turn, so that a busy machine favours none; the first round
  // only warms the caches.
  std::vector<std::vector<double>> times(variants.size());
  for (int round = 0; round <= rounds; ++round) {
    for (std::size_t v = 0; v < variants.size(); ++v) {
      const double start = ThreadSeconds();
      variants[v]();
      if (round > 0) times[v].push_back(ThreadSeconds() - start);
    }
  }
  const Figures batch = Summary(times[0]), library = Summary(times[1]), engineFresh = Summary(times[2]),
                engineKept = Summary(times[3]);
  std::printf("a %d-document enviMDFe batch of a %zu-byte MDF-e (%s), %d rounds;\n"
              "processor time per batch of %d signatures, fastest and median:\n",
              kDocuments, sample.size(), root.parent_path().c_str(), rounds, kDocuments);
  const auto row = [](const char* what, const Figures& f) {
    std::printf("  %-58s %8.1f ms  %8.1f ms\n", what, f.fastest * 1e3, f.median * 1e3);
  };
  row("batch core, fncAssinarXML of libSelvarin, batch written", batch);
  row("fncAssinarXML alone, the same 50 calls", library);
  row("engine alone, certificate and key read for each document", engineFresh);
  row("engine alone, certificate and key read once", engineKept);
  std::printf("batch over the engine doing the same signatures: %+.1f %% (fastest), %+.1f %% (median)\n",
              (batch.fastest / engineFresh.fastest - 1) * 100, (batch.median / engineFresh.median - 1) * 100);
  std::printf("batch over the 50 library calls alone:            %+.1f %% (fastest), %+.1f %% (median)"
              " (aim: +10 %% or less)\n",
              (batch.fastest / library.fastest - 1) * 100, (batch.median / library.median - 1) * 100);
  std::printf("batch over the engine keeping its key:            %+.1f %% (fastest), %+.1f %% (median)\n",
              (batch.fastest / engineKept.fastest - 1) * 100, (batch.median / engineKept.median - 1) * 100);
  return sink > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Bench(argc > 1 ? std::max(1, std::atoi(argv[1])) : 9);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_cravenol: %s\n", e.what());
    return 1;
  }
}
