// Parses and writes MDF-e documents of 1 MiB and 20 MiB (the 20 MiB one
// also indented, one element a line, as editors write it: about a third
// more bytes are white space between elements, each a text node) with our
// engine and with libxml2, and prints the times and the time ratio ours /
// libxml2 (below 1 means we are faster), parse and write separately:
//   - cold parse: one parse in a fresh child process, nothing freed before it
//     to reuse (best of a few children), with the peak memory it took;
//   - repeated parse: a new document per round in this process;
//   - write: the loaded tree to UTF-8 bytes in memory.
// Repeated parses and writes take the best of some rounds, the two engines
// taking turns; the 1 MiB document gets proportionally more rounds.
//
//   bench_xml [rounds]
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "mdfe_generator.h"
#include "process_probe.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of each side over the rounds, the two sides taking turns so
// that a busy moment of the machine falls on both alike.
struct Pair {
  double ours = 1e30;
  double peer = 1e30;
};

Pair BestOfAlternating(int rounds, const std::function<void()>& ours, const std::function<void()>& peer,
                       const std::function<void()>& between) {
  Pair best;
  for (int i = 0; i < rounds; ++i) {
    between();
    best.ours = std::min(best.ours, Seconds(ours));
    between();
    best.peer = std::min(best.peer, Seconds(peer));
  }
  between();
  return best;
}

std::unique_ptr<sv::TSvXMLDOMDocument> OurParse(const std::string& bytes) {
  auto doc = sv::TSvXMLDOMDocument::Create();
  doc->LoadFromBytes(bytes, u"utf-8");
  return doc;
}

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using PeerDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

PeerDoc PeerParse(const std::string& bytes) {
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "mdfe.xml", nullptr, 0);
  if (doc == nullptr) {
    std::fprintf(stderr, "libxml2 rejected the generated document\n");
    std::exit(2);
  }
  return PeerDoc(doc);
}

std::size_t OurElements(sv::TSvXMLDOMNode& root) {
  std::size_t n = 0;
  sv::WalkSubtree(root, [&](sv::TSvXMLDOMNode& node) { n += node.IsElement() ? 1 : 0; });
  return n;
}

std::size_t PeerElements(xmlNode* node) {
  std::size_t n = 0;
  while (node != nullptr) {
    if (node->type == XML_ELEMENT_NODE) ++n;
    if (node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node->next == nullptr) node = node->parent;
    if (node != nullptr) node = node->next;
  }
  return n;
}

struct Sample {
  std::string label;
  std::string bytes;
};

void PrintRow(const char* what, double ours, double peer) {
  std::printf("  %-16s ours %9.2f ms   libxml2 %9.2f ms   ratio %.2f\n", what, ours * 1e3, peer * 1e3, ours / peer);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  xmlInitParser();

  const Sample samples[] = {{"1 MiB", bench::GenerateMdfe(1u << 20)},
                            {"20 MiB", bench::GenerateMdfe(20u << 20)},
                            {"20 MiB, indented", bench::GenerateMdfe(20u << 20, bench::Layout::Indented)}};
  constexpr int kSamples = sizeof samples / sizeof samples[0];

  // Cold runs first: the children must fork from a process that has parsed nothing.
  bench::ColdRun cold[kSamples][2];
  for (int s = 0; s < kSamples; ++s) {
    const std::string& bytes = samples[s].bytes;
    cold[s][0] = bench::BestCold(3, [&] { static_cast<void>(OurParse(bytes).release()); });
    cold[s][1] = bench::BestCold(3, [&] { static_cast<void>(PeerParse(bytes).release()); });
  }

  int status = 0;
  for (int s = 0; s < kSamples; ++s) {
    const std::string& bytes = samples[s].bytes;
    std::printf("MDF-e of %s (%zu bytes, %d rounds)\n", samples[s].label.c_str(), bytes.size(), rounds);

    {
      auto ours = OurParse(bytes);
      PeerDoc peer = PeerParse(bytes);
      const std::size_t a = OurElements(*ours), b = PeerElements(xmlDocGetRootElement(peer.get()));
      if (a != b) {
        std::printf("  ELEMENT COUNTS DIFFER: ours %zu, libxml2 %zu\n", a, b);
        status = 1;
      }
    }

    PrintRow("parse (cold)", cold[s][0].seconds, cold[s][1].seconds);

    // Rounds in proportion to the work, so that the small document is timed about as long as the big one.
    const int scaled = rounds * std::max<int>(1, static_cast<int>((20u << 20) / bytes.size()) / 2);
    std::unique_ptr<sv::TSvXMLDOMDocument> ourDoc;
    PeerDoc peerDoc;
    const Pair parse = BestOfAlternating(
        scaled, [&] { ourDoc = OurParse(bytes); }, [&] { peerDoc = PeerParse(bytes); },
        [&] {
          ourDoc.reset();
          peerDoc.reset();
        });
    PrintRow("parse (repeated)", parse.ours, parse.peer);

    ourDoc = OurParse(bytes);
    peerDoc = PeerParse(bytes);
    std::string ourText;
    xmlChar* peerText = nullptr;
    int peerSize = 0;
    const Pair write = BestOfAlternating(
        scaled, [&] { ourText = ourDoc->SaveToBytes(sv::xcmNone, u"utf-8"); },
        [&] { xmlDocDumpMemoryEnc(peerDoc.get(), &peerText, &peerSize, "UTF-8"); },
        [&] {
          std::string().swap(ourText);
          if (peerText != nullptr) {
            xmlFree(peerText);
            peerText = nullptr;
          }
        });
    PrintRow("write", write.ours, write.peer);
    ourText = ourDoc->SaveToBytes(sv::xcmNone, u"utf-8");
    xmlDocDumpMemoryEnc(peerDoc.get(), &peerText, &peerSize, "UTF-8");
    std::printf("  written bytes    ours %zu   libxml2 %d\n", ourText.size(), peerSize);
    xmlFree(peerText);

    if (cold[s][0].peakGrowthMiB >= 0 && cold[s][1].peakGrowthMiB >= 0)
      std::printf("  peak memory      ours %7.1f MiB   libxml2 %7.1f MiB   ratio %.2f%s\n", cold[s][0].peakGrowthMiB,
                  cold[s][1].peakGrowthMiB, cold[s][0].peakGrowthMiB / cold[s][1].peakGrowthMiB,
                  s == kSamples - 1 ? " (aim: within 1.10)" : "");
  }
  xmlCleanupParser();
  return status;
}
