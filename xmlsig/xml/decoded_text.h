// The decoded text of a document being read: one run of 16-bit units that
// the parser indexes directly. A large text gets memory mapped for it alone,
// so that the parser can give back the pages it has read past while the tree
// it builds grows: at the end of a large load the document is not held
// twice, once decoded and once in the tree.
#pragma once

#include <cstddef>
#include <string_view>

namespace sv {

class DecodedText {
public:
  DecodedText() = default;
  ~DecodedText();
  DecodedText(const DecodedText&) = delete;
  DecodedText& operator=(const DecodedText&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char16_t* data() const { return data_; }
  const char16_t* begin() const { return data_; }
  const char16_t* end() const { return data_ + size_; }
  char16_t operator[](std::size_t index) const { return data_[index]; }
  operator std::u16string_view() const { return {data_, size_}; }

  void reserve(std::size_t units);
  void push_back(char16_t unit) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = unit;
  }
  void append(const char16_t* units, std::size_t count);
  void clear();

  // Gives back the memory of the units before `index`, in whole pages of a
  // text of its own mapping (other texts keep everything): from then on
  // they read as 0, and nobody may rely on them.
  void ReleaseBefore(std::size_t index);
  // Units before this index may have been given back; 0 while all are held.
  std::size_t ReleasedBefore() const { return released_; }

  // Texts of at least this many units get a mapping of their own.
  static constexpr std::size_t kMappedUnits = std::size_t{1} << 19;

private:
  void Grow(std::size_t atLeast);
  void Free();

  char16_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t released_ = 0;
  bool mapped_ = false;
};

}  // namespace sv
