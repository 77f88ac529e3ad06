/*
 * Byte streams over memory: TSvStream builds Size and the whole-buffer ReadBuffer and WriteBuffer
 * on top of the virtual Read, Write and Seek that each stream defines. TSvMemoryStream owns a
 * growable string, and BytesViewStream reads a caller's string_view without copying it. Both
 * memory streams share ReadHeld and SeekHeld, which move a position that each stream keeps. Reads
 * stop at the end of the bytes, but a seek may go past it; a later write on a memory stream then
 * fills the gap with zero bytes.
 */
#include "xmlsig/xml/stream.h"

#include <algorithm>
#include <cstring>

#include "xmlsig/core/errors.h"

namespace sv {

// The default size is found through Seek alone: it notes the current position, seeks to the end
// and seeks back, so the caller's position is left where it was.
std::int64_t TSvStream::Size() {
  const std::int64_t here = Seek(0, TSvSeekOrigin::Current);
  const std::int64_t end = Seek(0, TSvSeekOrigin::End);
  Seek(here, TSvSeekOrigin::Beginning);
  return end;
}

void TSvStream::ReadBuffer(void* buffer, std::size_t count) {
  // A zero count never calls Read, so an empty request at the end of a stream is not taken as a
  // short read.
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TSvStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

namespace {

// Reading and seeking over octets held in memory, for both memory streams.
std::size_t ReadHeld(std::string_view bytes, std::int64_t& position, void* buffer, std::size_t count) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  // A position at or past the end, which SeekHeld allows, reads nothing and leaves the position as
  // it is.
  if (position >= size || count == 0) return 0;
  // The copy is cut to what is left: with 10 bytes, position 8 and count 5, n is 2 and the
  // position becomes 10.
  const auto n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), size - position));
  std::memcpy(buffer, bytes.data() + position, n);
  position += static_cast<std::int64_t>(n);
  return n;
}

std::int64_t SeekHeld(std::size_t size, std::int64_t& position, std::int64_t offset, TSvSeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == TSvSeekOrigin::Current) base = position;
  if (origin == TSvSeekOrigin::End) base = static_cast<std::int64_t>(size);
  // A negative target is clamped to 0; the result is not capped at the size, so reads there return
  // 0.
  position = std::max<std::int64_t>(0, base + offset);
  return position;
}

}  // namespace

TSvMemoryStream::TSvMemoryStream(std::string_view bytes) : data_(bytes) {}

TSvMemoryStream::TSvMemoryStream(const Octets& bytes) : data_(bytes.begin(), bytes.end()) {}

std::size_t TSvMemoryStream::Read(void* buffer, std::size_t count) { return ReadHeld(data_, position_, buffer, count); }

std::size_t TSvMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  if (static_cast<std::size_t>(position_) == data_.size()) {  // appending: the usual case
    data_.append(static_cast<const char*>(buffer), count);
    position_ += static_cast<std::int64_t>(count);
    return count;
  }
  // Otherwise the write overwrites from the position and grows the string first when it would end
  // past the size; if the position was beyond the end, resize fills the gap with zero bytes.
  const auto end = static_cast<std::size_t>(position_) + count;
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = static_cast<std::int64_t>(end);
  return count;
}

std::int64_t TSvMemoryStream::Seek(std::int64_t offset, TSvSeekOrigin origin) {
  return SeekHeld(data_.size(), position_, offset, origin);
}

void TSvMemoryStream::SetSize(std::int64_t size) {
  data_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, size)));
  // The position is kept within the new size, so shrinking below it moves it to the new end.
  position_ = std::min(position_, static_cast<std::int64_t>(data_.size()));
}

std::string TSvMemoryStream::TakeData() {
  std::string out = std::move(data_);
  // A moved-from string is only valid but unspecified, so clearing it leaves the stream reliably
  // empty at position 0.
  data_.clear();
  position_ = 0;
  return out;
}

std::size_t BytesViewStream::Read(void* buffer, std::size_t count) {
  return ReadHeld(bytes_, position_, buffer, count);
}

std::size_t BytesViewStream::Write(const void*, std::size_t) { throw EWriteError("Stream write error"); }

std::int64_t BytesViewStream::Seek(std::int64_t offset, TSvSeekOrigin origin) {
  return SeekHeld(bytes_.size(), position_, offset, origin);
}

void BytesViewStream::SetSize(std::int64_t) { throw EWriteError("Stream write error"); }

}  // namespace sv
