// Memory for the nodes of one document: blocks are carved from large chunks
// and recycled through free lists by size, so building and discarding a tree
// costs no general-purpose allocation per node. A block carries nothing but
// the object: whoever frees it names its size (a node keeps it) and the
// arena. The arena lives as long as its document; nodes never outlive it.
// The chunks of an arena that goes wait (up to a bound) for the next arena,
// so that one document after another does not cost fresh memory each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sv {

class NodeArena {
public:
  NodeArena() = default;
  ~NodeArena();
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;

  // Blocks come in steps of kGranule bytes; larger than kLargestBlock, from the heap.
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargestBlock = 512;

  void* Allocate(std::size_t size);
  // Returns the block of an object already destroyed; `size` as it was allocated.
  void Free(void* block, std::size_t size);
  // False in sanitizer builds, where every block is a heap allocation of its own.
  static bool RecyclesBlocks();
  // Bytes of chunks kept for the next arenas, at most kRetainedBytes.
  static std::size_t RetainedBytes();
  static constexpr std::size_t kRetainedBytes = 64u << 20;

  // A chunk of memory; large ones are mapped on their own and asked for huge
  // pages, which makes first use of a big tree much cheaper. (Public for the
  // store that keeps the chunks of arenas that are gone.)
  class Chunk {
  public:
    explicit Chunk(std::size_t size);
    ~Chunk();
    Chunk(Chunk&& other) noexcept
        : data_(other.data_), size_(other.size_), mapped_(other.mapped_), heap_(std::move(other.heap_)) {
      other.data_ = nullptr;
      other.mapped_ = false;
    }
    Chunk& operator=(Chunk&& other) noexcept {
      Chunk old(std::move(*this));
      data_ = other.data_;
      size_ = other.size_;
      mapped_ = other.mapped_;
      heap_ = std::move(other.heap_);
      other.data_ = nullptr;
      other.mapped_ = false;
      return *this;
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::unique_ptr<std::byte[]> heap_;
  };

private:
  static constexpr std::size_t kClasses = kLargestBlock / kGranule + 1;
  static constexpr std::size_t kFirstChunk = 16 * 1024;
  static constexpr std::size_t kLargestChunk = 4 * 1024 * 1024;

  std::vector<Chunk> chunks_;
  std::size_t nextChunk_ = kFirstChunk;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  void* free_[kClasses] = {};
  std::vector<std::unique_ptr<std::byte[]>> large_;
};

}  // namespace sv
