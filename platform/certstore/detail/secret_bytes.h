// Bytes that may hold a private key: wiped before the memory is released.
#pragma once

#include <string.h>

#include <cstddef>
#include <vector>

namespace mdfe::platform::detail {

class SecretBytes {
public:
  SecretBytes() = default;
  ~SecretBytes() { Wipe(); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  // Appends without leaving stale copies: growth goes through Reserve().
  void Append(const unsigned char* data, std::size_t size) {
    if (bytes_.size() + size > bytes_.capacity()) Reserve((bytes_.size() + size) * 2);
    bytes_.insert(bytes_.end(), data, data + size);
  }
  const unsigned char* Data() const { return bytes_.data(); }
  std::size_t Size() const { return bytes_.size(); }
  bool operator==(const SecretBytes& other) const { return bytes_ == other.bytes_; }

private:
  void Reserve(std::size_t capacity) {
    std::vector<unsigned char> bigger;
    bigger.reserve(capacity);
    bigger.assign(bytes_.begin(), bytes_.end());
    Wipe();
    bytes_.swap(bigger);
  }
  void Wipe() {
    if (!bytes_.empty()) explicit_bzero(bytes_.data(), bytes_.size());
    bytes_.clear();
  }
  std::vector<unsigned char> bytes_;
};

}  // namespace mdfe::platform::detail
