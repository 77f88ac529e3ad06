/*
 * Keeps a growable run of 16-bit units, held on the heap or, from kMappedUnits units on, in an
 * anonymous private mapping of its own. Grow moves the units into the larger block. Once a text is
 * mapped, it grows in place or is moved by mremap, and never returns to the heap. ReleaseBefore
 * hands whole pages below an index back to the system with madvise. Free unmaps or deletes the
 * block and brings every field back to the empty state, which clear and the destructor rely on.
 */
#include "xmlsig/xml/decoded_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace sv {

namespace {

std::size_t PageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

}  // namespace

DecodedText::~DecodedText() { Free(); }

void DecodedText::Free() {
  if (data_ == nullptr) return;
  if (mapped_)
    ::munmap(data_, capacity_ * sizeof(char16_t));
  else
    ::operator delete(data_);
  data_ = nullptr;
  size_ = capacity_ = released_ = 0;
  mapped_ = false;
}

void DecodedText::clear() { Free(); }

void DecodedText::reserve(std::size_t units) {
  if (units > capacity_) Grow(units);
}

void DecodedText::append(const char16_t* units, std::size_t count) {
  // size_ never exceeds capacity_, so the subtraction cannot wrap.
  if (count > capacity_ - size_) Grow(size_ + count);
  std::memcpy(data_ + size_, units, count * sizeof(char16_t));
  size_ += count;
}

void DecodedText::Grow(std::size_t atLeast) {
  // Capacity at least doubles and never starts below 256 units: with 300 held and 301 needed, it
  // becomes 600.
  const std::size_t capacity = std::max({atLeast, 2 * capacity_, std::size_t{256}});
  // A mapped text stays mapped. mremap may move the block, so data_ is taken from its result, and
  // pages already released stay zero.
  if (mapped_) {
    void* moved = ::mremap(data_, capacity_ * sizeof(char16_t), capacity * sizeof(char16_t), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char16_t*>(moved);
    capacity_ = capacity;
    return;
  }
  char16_t* grown = nullptr;
  bool mapped = false;
  if (capacity >= kMappedUnits) {
    void* p = ::mmap(nullptr, capacity * sizeof(char16_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    grown = static_cast<char16_t*>(p);
    mapped = true;
  } else {
    grown = static_cast<char16_t*>(::operator new(capacity * sizeof(char16_t)));
  }
  // The units are copied before Free, because Free resets size_. The saved size is then put back.
  if (size_ != 0) std::memcpy(grown, data_, size_ * sizeof(char16_t));
  const std::size_t size = size_;
  Free();
  data_ = grown;
  size_ = size;
  capacity_ = capacity;
  mapped_ = mapped;
}

void DecodedText::ReleaseBefore(std::size_t index) {
  // Heap texts keep everything, and an index at or below the released mark has nothing new to give
  // back.
  if (!mapped_ || index <= released_) return;
  const std::size_t page = PageSize();
  const auto base = reinterpret_cast<std::uintptr_t>(data_);
  // The start is rounded up and the end rounded down to page bounds, so a page still partly needed
  // is kept. With 4096-byte pages, a page-aligned base, released_ 0 and index 5000, the end is
  // byte 10000, which rounds down to 8192, so two pages go.
  const std::uintptr_t from = (base + released_ * sizeof(char16_t) + page - 1) / page * page;
  const std::uintptr_t to = (base + std::min(index, size_) * sizeof(char16_t)) / page * page;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  released_ = std::min(index, size_);
}

}  // namespace sv
