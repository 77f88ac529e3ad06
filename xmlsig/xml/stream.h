// The engine's byte streams: an abstract stream with positioned reads and
// writes, and a stream held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace sv {

enum class TSvSeekOrigin { Beginning, Current, End };

class TSvStream {
public:
  virtual ~TSvStream() = default;

  // Reads up to count bytes at the position; returns the number read (0 at the end).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Writes count bytes at the position; returns the number written. Failures throw.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position and returns the new one.
  virtual std::int64_t Seek(std::int64_t offset, TSvSeekOrigin origin) = 0;
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size) = 0;

  std::int64_t Position() { return Seek(0, TSvSeekOrigin::Current); }
  void SetPosition(std::int64_t position) { Seek(position, TSvSeekOrigin::Beginning); }

  // Whole-buffer forms: a short read or write raises EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
};

// A growable stream in memory.
class TSvMemoryStream : public TSvStream {
public:
  TSvMemoryStream() = default;
  explicit TSvMemoryStream(std::string_view bytes);
  explicit TSvMemoryStream(const Octets& bytes);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSvSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
  void SetSize(std::int64_t size) override;

  const std::string& Data() const { return data_; }
  std::string TakeData();
  // Room for this many bytes in all, so that writing up to there never moves the data.
  void Reserve(std::size_t bytes) { data_.reserve(bytes); }

private:
  std::string data_;
  std::int64_t position_ = 0;
};

// A read-only stream over bytes that the caller keeps alive (no copy).
class BytesViewStream : public TSvStream {
public:
  explicit BytesViewStream(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;  // EWriteError
  std::int64_t Seek(std::int64_t offset, TSvSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  void SetSize(std::int64_t size) override;  // EWriteError

private:
  std::string_view bytes_;
  std::int64_t position_ = 0;
};

}  // namespace sv
