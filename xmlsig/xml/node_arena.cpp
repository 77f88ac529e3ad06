#include "xmlsig/xml/node_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>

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
}  // namespace

TSvNodeArena::Chunk::Chunk(std::size_t size) : size_(size) {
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

TSvNodeArena::Chunk::~Chunk() {
  if (mapped_ && data_ != nullptr) ::munmap(data_, size_);
}

bool TSvNodeArena::RecyclesBlocks() { return !kOwnBlocks; }

void* TSvNodeArena::Allocate(std::size_t size) {
  const std::size_t total = (sizeof(Header) + size + kGranule - 1) / kGranule * kGranule;
  const std::size_t sizeClass = total / kGranule;
  std::byte* block;
  if constexpr (kOwnBlocks) {
    block = std::allocator<std::byte>().allocate(total);
    Header* header = std::construct_at(reinterpret_cast<Header*>(block),
                                       Header{this, static_cast<std::uint32_t>(kClasses), static_cast<std::uint32_t>(total)});
    return header + 1;
  }
  if (sizeClass >= kClasses) {
    large_.push_back(std::make_unique_for_overwrite<std::byte[]>(total));
    block = large_.back().get();
  } else if (free_[sizeClass] != nullptr) {
    block = static_cast<std::byte*>(free_[sizeClass]);
    free_[sizeClass] = *reinterpret_cast<void**>(block + sizeof(Header));
  } else {
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < total) {
      chunks_.emplace_back(nextChunk_);
      next_ = chunks_.back().data();
      end_ = next_ + chunks_.back().size();
      nextChunk_ = std::min(nextChunk_ * 2, kLargestChunk);
    }
    block = next_;
    next_ += total;
  }
  Header* header = std::construct_at(reinterpret_cast<Header*>(block), Header{this, static_cast<std::uint32_t>(sizeClass), 0});
  return header + 1;
}

void TSvNodeArena::Free(void* object) {
  auto* header = static_cast<Header*>(object) - 1;
  TSvNodeArena* arena = header->arena;
  const std::size_t sizeClass = header->sizeClass;
  if constexpr (kOwnBlocks) {
    std::allocator<std::byte>().deallocate(reinterpret_cast<std::byte*>(header), header->unused);
    return;
  }
  if (sizeClass >= kClasses) {
    auto& large = arena->large_;
    const auto it = std::find_if(large.begin(), large.end(),
                                 [&](const auto& p) { return p.get() == reinterpret_cast<std::byte*>(header); });
    if (it != large.end()) large.erase(it);
    return;
  }
  *static_cast<void**>(object) = arena->free_[sizeClass];
  arena->free_[sizeClass] = header;
}

}  // namespace sv
