/*
 * Exercises the node arena directly and through document loads: freed blocks come back by size
 * class, large and very many requests are served, chunks kept from freed documents stay within
 * kRetainedBytes and are reused, and trees are built, cloned and freed in several threads at once.
 * Checks that hold only when blocks are recycled are skipped when RecyclesBlocks() is false.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/node_arena.h"

namespace sv {
namespace {

TEST(NodeArena, RecyclesBlocksBySizeAndServesLargeOnes) {
  TSvNodeArena arena;
  void* a = arena.Allocate(40);
  void* b = arena.Allocate(40);
  EXPECT_NE(a, b);
  std::memset(a, 0xAB, 40);
  arena.Free(a, 40);
  // 33 bytes falls in the same size class as the freed 40-byte block, so with recycling it gets
  // that block back.
  void* c = arena.Allocate(33);
  if (TSvNodeArena::RecyclesBlocks()) {
    EXPECT_EQ(c, a);  // the same size class comes back first
  }
  void* large = arena.Allocate(4000);
  std::memset(large, 0xCD, 4000);
  arena.Free(large, 4000);
  std::set<void*> seen;
  // 200000 distinct addresses show that no live block was handed out twice.
  for (int i = 0; i < 200000; ++i) seen.insert(arena.Allocate(100));  // many chunks, the last ones mapped
  EXPECT_EQ(seen.size(), 200000u);
  for (void* p : seen) arena.Free(p, 100);
  arena.Free(b, 40);
  arena.Free(c, 33);
}

TEST(NodeArena, BigDocumentsLoadSaveAndFree) {
  std::string text = "<r>";
  for (int i = 0; i < 60000; ++i) text += "<e a='" + std::to_string(i) + "'>t&amp;" + std::to_string(i) + "</e>";
  text += "</r>";
  auto doc = test::Load(text);
  EXPECT_EQ(doc->DocumentElement()->ChildCount(), 60000u);
  // Saving reproduces the input byte for byte, including the &amp; references.
  EXPECT_EQ(test::Save(*doc), text.substr(0, 3) + text.substr(3));
  TSvXMLDOMNodeList* list = doc->DocumentElement()->ChildNodes();
  std::size_t sum = 0;
  // Index() is zero-based, so the sum is 0 + 1 + ... + 59999 = 60000 × 59999 / 2 = 1799970000.
  for (std::size_t i = 0; i < list->Count(); ++i) sum += list->Item(i)->Index();  // linear thanks to the cache
  EXPECT_EQ(sum, 60000u * 59999u / 2);
  doc->DocumentElement()->RemoveChild(list->Item(10));
  // The list is live: after removing the element with a='10', position 10 holds the one with
  // a='11'.
  EXPECT_EQ(list->Item(10)->AsElement()->GetAttribute(u"a"), u"11");
}

TEST(NodeArena, ChunksOfFreedDocumentsServeTheNextOnesWithinTheBound) {
  std::string text = "<r>";
  for (int i = 0; i < 20000; ++i) text += "<e a='" + std::to_string(i) + "'>t</e>";
  text += "</r>";
  // Each loaded document is a temporary destroyed at the end of the statement, so its chunks are
  // freed before the next round.
  for (int round = 0; round < 12; ++round) test::Load(text);  // each a few MiB of nodes
  EXPECT_LE(TSvNodeArena::RetainedBytes(), TSvNodeArena::kRetainedBytes);
  if (!TSvNodeArena::RecyclesBlocks()) return;  // sanitizer builds keep no chunks
  const std::size_t before = TSvNodeArena::RetainedBytes();
  EXPECT_GT(before, 0u);
  auto doc = test::Load(text);
  // Fewer retained bytes after a new load show that the load drew on the kept chunks.
  EXPECT_LT(TSvNodeArena::RetainedBytes(), before);  // the new tree took kept chunks
}

TEST(NodeArena, DocumentsComeAndGoInSeveralThreadsAtOnce) {
  std::string text = "<r>";
  for (int i = 0; i < 3000; ++i) text += "<e a='" + std::to_string(i) + "'>t&amp;" + std::to_string(i) + "</e>";
  text += "</r>";
  std::vector<std::thread> threads;
  std::vector<std::size_t> counts(4, 0);
  for (std::size_t t = 0; t < counts.size(); ++t) {
    // Each thread writes only its own counts[t] and only reads text, and the clone is built in a
    // second document.
    threads.emplace_back([&text, &counts, t] {
      for (int round = 0; round < 20; ++round) {
        auto doc = test::Load(text);
        auto copy = TSvXMLDOMDocument::Create();
        copy->AppendChild(doc->DocumentElement()->CloneNode(true, copy.get()));
        counts[t] += copy->DocumentElement()->ChildCount();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // 20 rounds of 3000 children each make 60000 per thread.
  for (std::size_t count : counts) EXPECT_EQ(count, 20u * 3000u);
}

}  // namespace
}  // namespace sv
