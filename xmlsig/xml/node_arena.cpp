/*
 * Allocates node memory in size classes. Requests are rounded up to kGranule and served from
 * per-class free lists, or by bumping through chunks whose size doubles up to kLargestChunk;
 * oversized requests get their own allocation. A process-wide pool keeps chunks of destroyed
 * arenas, up to kRetainedBytes, for later arenas.
 */
#include "xmlsig/xml/node_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace sv {

namespace {
// Under AddressSanitizer every block is its own heap allocation, so that a
// node used after it was destroyed is reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnBlocks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnBlocks = true;
#else
constexpr bool kOwnBlocks = false;
#endif
#else
constexpr bool kOwnBlocks = false;
#endif
// Chunks of arenas that are gone, for the next ones. Usable only between its
// construction and its destruction: arenas that die later free their chunks.
class RetainedChunks {
public:
  RetainedChunks() { alive_ = true; }
  ~RetainedChunks() { alive_ = false; }
  RetainedChunks(const RetainedChunks&) = delete;
  RetainedChunks& operator=(const RetainedChunks&) = delete;

  // alive_ turns false when the static instance is destroyed. An arena destroyed later in shutdown
  // then sees no pool and frees its own chunks.
  static RetainedChunks* Instance() {
    static RetainedChunks instance;
    return alive_ ? &instance : nullptr;
  }

  std::optional<NodeArena::Chunk> Take(std::size_t size) {
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
      if (chunks_[i].size() != size) continue;
      NodeArena::Chunk chunk = std::move(chunks_[i]);
      // The last chunk fills the gap, so removal is O(1); order does not matter because only the
      // size is matched.
      if (i + 1 != chunks_.size()) chunks_[i] = std::move(chunks_.back());
      chunks_.pop_back();
      bytes_ -= size;
      return chunk;
    }
    return std::nullopt;
  }

  // Keeps the chunk when there is room; otherwise it is freed with the caller's copy.
  void Give(NodeArena::Chunk& chunk) {
    const std::lock_guard lock(mutex_);
    // Over the cap the chunk is left where it is, and the arena's own vector frees it.
    if (bytes_ + chunk.size() > NodeArena::kRetainedBytes) return;
    bytes_ += chunk.size();
    chunks_.push_back(std::move(chunk));
  }

  std::size_t Bytes() {
    const std::lock_guard lock(mutex_);
    return bytes_;
  }

private:
  static inline bool alive_ = false;
  std::mutex mutex_;
  std::vector<NodeArena::Chunk> chunks_;
  std::size_t bytes_ = 0;
};

}  // namespace

NodeArena::~NodeArena() {
  RetainedChunks* retained = RetainedChunks::Instance();
  if (retained == nullptr) return;
  for (Chunk& chunk : chunks_) retained->Give(chunk);
}

std::size_t NodeArena::RetainedBytes() {
  RetainedChunks* retained = RetainedChunks::Instance();
  return retained != nullptr ? retained->Bytes() : 0;
}

NodeArena::Chunk::Chunk(std::size_t size) : size_(size) {
  // Chunks of kLargestChunk or more are mapped directly with huge pages advised. If mmap fails,
  // the chunk comes from the heap instead.
  if (size >= kLargestChunk) {
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
      ::madvise(p, size, MADV_HUGEPAGE);
      data_ = static_cast<std::byte*>(p);
      mapped_ = true;
      return;
    }
  }
  heap_ = std::make_unique_for_overwrite<std::byte[]>(size);
  data_ = heap_.get();
}

NodeArena::Chunk::~Chunk() {
  if (mapped_ && data_ != nullptr) ::munmap(data_, size_);
}

bool NodeArena::RecyclesBlocks() { return !kOwnBlocks; }

void* NodeArena::Allocate(std::size_t size) {
  // Sizes round up to a multiple of kGranule, with zero counted as one. Any size from 1 to
  // kGranule takes one granule; kGranule + 1 takes two.
  const std::size_t total = (std::max<std::size_t>(size, 1) + kGranule - 1) / kGranule * kGranule;
  if (total > kLargestBlock) {
    large_.push_back(std::make_unique_for_overwrite<std::byte[]>(total));
    return large_.back().get();
  }
  if constexpr (kOwnBlocks) return std::allocator<std::byte>().allocate(total);
  const std::size_t sizeClass = total / kGranule;
  if (void* block = free_[sizeClass]; block != nullptr) {
    // A free block's first bytes hold the next free block of its class, so popping reads that
    // link.
    free_[sizeClass] = *static_cast<void**>(block);
    return block;
  }
  // When the current chunk cannot fit the block, its remaining tail is abandoned. A new chunk is
  // then taken from the pool if one of exactly nextChunk_ bytes is there.
  if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < total) {
    RetainedChunks* retained = RetainedChunks::Instance();
    std::optional<Chunk> reused = retained != nullptr ? retained->Take(nextChunk_) : std::nullopt;
    if (reused)
      chunks_.push_back(std::move(*reused));
    else
      chunks_.emplace_back(nextChunk_);
    next_ = chunks_.back().data();
    end_ = next_ + chunks_.back().size();
    nextChunk_ = std::min(nextChunk_ * 2, kLargestChunk);
  }
  std::byte* block = next_;
  next_ += total;
  return block;
}

void NodeArena::Free(void* block, std::size_t size) {
  // Free must get the same size as Allocate, because this rounding picks the free list or the
  // large_ entry.
  const std::size_t total = (std::max<std::size_t>(size, 1) + kGranule - 1) / kGranule * kGranule;
  if (total > kLargestBlock) {
    // Large blocks are found by a linear search and released by erasing their owner.
    const auto it = std::find_if(large_.begin(), large_.end(), [&](const auto& p) { return p.get() == block; });
    if (it != large_.end()) large_.erase(it);
    return;
  }
  if constexpr (kOwnBlocks) {
    std::allocator<std::byte>().deallocate(static_cast<std::byte*>(block), total);
    return;
  }
  const std::size_t sizeClass = total / kGranule;
  *static_cast<void**>(block) = free_[sizeClass];
  free_[sizeClass] = block;
}

}  // namespace sv
