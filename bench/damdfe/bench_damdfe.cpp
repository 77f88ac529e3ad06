// Prints the DAMDFE of the signed sample MDF-e to PDF, document after
// document, in one process: prcImprimeDAMDFE with the real portrait layout
// and the PDF output, per document over 100 documents, beside the time our
// engine alone takes to load the same document. Then the print's steps one
// by one, to say where the time goes.
//
//   bench_damdfe [documents]
//
// The sample is signed for the run with a key and certificate made by the
// openssl command line, in a temporary folder removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "bench/support/bench_support.h"
#include "damdfe/prindova/damdfe_parameters.h"
#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/prindova_bindings.h"
#include "damdfe/prindova/road_modal_part.h"
#include "platform/certstore/certificate_store.h"
#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "platform/report/rv_project.h"
#include "signing/mainform/sign_element.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/file_stream.h"

namespace {

namespace fs = std::filesystem;
namespace report = mdfe::platform::report;
using Clock = std::chrono::steady_clock;

// The bundled sample, signed as the signing library signs it.
std::string SignedSample(const fs::path& root) {
  const fs::path store = root / "MY";
  fs::create_directories(store);
  const mdfe::bench::KeyFiles keys = mdfe::bench::MakeKeyAndCertificate(root, 2048, 30);
  mdfe::bench::WriteStoreRow(keys, store / "a.pem");
  fs::remove(keys.key);
  mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
  sv::TSvX509Certificate certificate;
  certificate.LoadFromOctets(listing.rows.at(0).certificate);
  certificate.AttachPrivateKey(listing.rows.at(0).privateKey);

  auto document = sv::TSvXMLDOMDocument::Create();
  document->LoadFromFile((fs::path(MDFE_SOURCE_DIR) / "examples" / "data" / "mdfe-exemplo.xml").string());
  sv::TSvXMLDOMElement* target = document->DocumentElement()->FindChildElement(u"infMDFe");
  mdfe::signing::SignElement(*document, *target, target->GetAttribute(u"Id"), &certificate);
  return document->SaveToBytes(sv::xcmNone, u"utf-8");
}

// Seconds per document of `work` over `count` documents; the best of three
// rounds, so that a busy machine's pauses count as little as they can.
double PerDocument(int count, const std::function<void(int)>& work) {
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) work(i);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / count);
  }
  return best;
}

int Bench(int count) {
  const mdfe::bench::RunFolder run(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp", "bench-damdfe-");
  const fs::path& root = run.Path();
  const std::string signedText = SignedSample(root);

  // The program's folder with its two layouts, the logo, and the documents.
  const fs::path host = root / "host";
  fs::create_directories(host);
  for (const char* name : {mdfe::damdfe::kPortraitLayout, mdfe::damdfe::kLandscapeLayout})
    fs::copy_file(fs::path(MDFE_SOURCE_DIR) / "damdfe" / "prindova" / "layouts" / name, host / name);
  const mdfe::platform::ScopedHostFolder hostFolder(host);
  const std::u16string logo = sv::Utf8ToU16((fs::path(MDFE_SOURCE_DIR) / "examples" / "data" / "logo-exemplo.bmp").string());
  std::vector<std::u16string> documents;
  std::vector<fs::path> pdfs;
  for (int i = 0; i < count; ++i) {
    const fs::path file = root / ("mdfe-" + std::to_string(i) + ".xml");
    mdfe::bench::WriteFile(file, signedText);
    documents.push_back(sv::Utf8ToU16(file.string()));
    pdfs.push_back(root / ("damdfe-" + std::to_string(i) + ".pdf"));
  }

  // The whole print, as the example and the window call it.
  const double print = PerDocument(count, [&](int i) {
    const std::u16string result = mdfe::damdfe::prcImprimeDAMDFE(
        documents[i], logo, u"", u"135250000012345", 0,
        report::ProjectsPrintingTo(std::make_shared<report::qt::PdfFileOutput>(pdfs[i])));
    if (!result.empty()) throw std::runtime_error(sv::U16ToUtf8(result));
  });
  // The same document loaded by our engine alone.
  const double engineLoad = PerDocument(count, [&](int i) {
    auto document = sv::TSvXMLDOMDocument::Create();
    document->LoadFromFile(sv::U16ToUtf8(documents[i]));
  });

  // The print's steps, one by one.
  const double bindingLoad = PerDocument(count, [&](int i) {
    const auto mdfe = mdfe::damdfe::mdfe_unit::LoadMDFeDocument(documents[i]);
    const auto rodo = mdfe::damdfe::RoadModalPart(*mdfe);
    mdfe::damdfe::DamdfeParameters(*mdfe, *rodo, {logo, u"", u"135250000012345"});
  });
  const fs::path portrait = host / mdfe::damdfe::kPortraitLayout;
  const double layout = PerDocument(count, [&](int) { report::LoadLayout(portrait); });
  const report::ReportLayout parsed = report::LoadLayout(portrait);
  report::ReportParams params;
  {
    const auto mdfe = mdfe::damdfe::mdfe_unit::LoadMDFeDocument(documents[0]);
    const auto rodo = mdfe::damdfe::RoadModalPart(*mdfe);
    for (const auto& p : mdfe::damdfe::DamdfeParameters(*mdfe, *rodo, {logo, u"", u"135250000012345"}))
      params[p.name] = p.value;
  }
  const double fill = PerDocument(count, [&](int) { report::FillReport(*parsed.Find(u"Report1"), params); });
  const report::ReportPage page = report::FillReport(*parsed.Find(u"Report1"), params);
  std::string pdf;
  const double draw = PerDocument(count, [&](int) { pdf = report::qt::RenderPdf(page); });
  const double write = PerDocument(count, [&](int i) { mdfe::platform::WriteFileAtomic(pdfs[i], pdf); });
  // The drawing again with only some of the page's items, to split it.
  const auto only = [&](auto keep) {
    report::ReportPage part = page;
    part.items.clear();
    for (const report::PageItem& item : page.items)
      if (std::visit(keep, item)) part.items.push_back(item);
    return PerDocument(count, [&](int) { report::qt::RenderPdf(part); });
  };
  const double emptyPage = only([](const auto&) { return false; });
  const double texts = only([](const auto& item) { return std::is_same_v<std::decay_t<decltype(item)>, report::PageText>; });
  const double logoOnly = only([](const auto& item) { return std::is_same_v<std::decay_t<decltype(item)>, report::PageImage>; });
  const double shapes = only([](const auto& item) {
    using T = std::decay_t<decltype(item)>;
    return std::is_same_v<T, report::PageBox> || std::is_same_v<T, report::PageLine> || std::is_same_v<T, report::PageBarcode>;
  });

  std::printf("DAMDFE of the signed sample (%zu bytes) printed to PDF (%zu bytes), %d documents in one process,\n"
              "wall time per document, best of three rounds:\n",
              signedText.size(), pdf.size(), count);
  const auto row = [](const char* what, double seconds) { std::printf("  %-58s %8.3f ms\n", what, seconds * 1e3); };
  row("prcImprimeDAMDFE to a PDF file", print);
  row("the same document loaded by our engine alone", engineLoad);
  std::printf("print over the engine's load: %.1f times\n", print / engineLoad);
  std::printf("where the time goes (each step alone):\n");
  const auto share = [&](const char* what, double seconds) {
    std::printf("  %-58s %8.3f ms  %5.1f %%\n", what, seconds * 1e3, seconds / print * 100);
  };
  share("document through the bindings, rodo and 32 parameters", bindingLoad);
  share("layout file read and checked", layout);
  share("report filled, both bar codes encoded by libzint", fill);
  share("page drawn by Qt and the PDF encoded (logo, fonts)", draw);
  share("PDF written atomically", write);
  std::printf("the drawing, split (each alone on an otherwise empty page):\n");
  share("  an empty page: the PDF writer's own start and end", emptyPage);
  share("  the texts: fonts laid out, subset and embedded", texts);
  share("  the logo: the bitmap read and compressed", logoOnly);
  share("  boxes, lines and bar codes", shapes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Bench(argc > 1 ? std::max(1, std::atoi(argv[1])) : 100);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_damdfe: %s\n", e.what());
    return 1;
  }
}
