/*
 * Keeps one buffer in front of an inner stream and tracks the caller's position in position_,
 * separately from the inner stream's own position. bufferStart_ is the inner offset of buffer_[0].
 * readAhead_ counts the bytes there that are valid for reading, and waiting_ counts the bytes not
 * yet written; every write clears readAhead_. The inner stream is sought before each read or
 * write. Waiting bytes are flushed before any read, size query, resize, seek from the end,
 * SetInner or destruction.
 */
#include "xmlsig/xml/buffered_stream.h"

#include <algorithm>
#include <cstring>

#include "xmlsig/core/errors.h"

namespace sv {

TSvBufferedStream::TSvBufferedStream(TSvStream* inner) : inner_(inner) {
  if (inner_ != nullptr) position_ = inner_->Position();
}

TSvBufferedStream::~TSvBufferedStream() {
  try {
    Flush();
  } catch (...) {
  }
}

void TSvBufferedStream::SetInner(TSvStream* inner, std::int64_t position) {
  Flush();
  inner_ = inner;
  position_ = position;
  readAhead_ = 0;
  waiting_ = 0;
  bufferStart_ = position;
}

void TSvBufferedStream::Flush() {
  if (waiting_ == 0 || inner_ == nullptr) {
    waiting_ = 0;
    return;
  }
  const auto count = static_cast<std::size_t>(waiting_);
  waiting_ = 0;
  // waiting_ is cleared before the write, so after EWriteError those bytes are dropped rather than
  // written again by a later Flush.
  inner_->Seek(bufferStart_, TSvSeekOrigin::Beginning);
  if (inner_->Write(buffer_.data(), count) != count) throw EWriteError("Stream write error");
}

std::size_t TSvBufferedStream::Read(void* out, std::size_t count) {
  if (inner_ == nullptr || count == 0) return 0;
  Flush();
  auto* dst = static_cast<unsigned char*>(out);
  std::size_t delivered = 0;
  // Bytes covered by the read-ahead are served first. Example: with 4096 bytes held from offset 0
  // and position 4000, a 200-byte read takes 96 bytes here and the other 104 from a refill that
  // starts at 4096.
  if (position_ >= bufferStart_ && position_ < bufferStart_ + readAhead_) {
    const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
    const std::size_t n = std::min(count, static_cast<std::size_t>(readAhead_) - offset);
    std::memcpy(dst, buffer_.data() + offset, n);
    delivered = n;
    position_ += static_cast<std::int64_t>(n);
  }
  const std::size_t rest = count - delivered;
  if (rest == 0) return delivered;
  inner_->Seek(position_, TSvSeekOrigin::Beginning);
  // A remainder of a whole buffer or more bypasses buffer_ and leaves any old read-ahead in place.
  if (rest >= kBufferSize) {
    const std::size_t n = inner_->Read(dst + delivered, rest);
    position_ += static_cast<std::int64_t>(n);
    return delivered + n;
  }
  bufferStart_ = position_;
  readAhead_ = static_cast<std::int64_t>(inner_->Read(buffer_.data(), kBufferSize));
  const std::size_t n = std::min(rest, static_cast<std::size_t>(readAhead_));
  std::memcpy(dst + delivered, buffer_.data(), n);
  position_ += static_cast<std::int64_t>(n);
  return delivered + n;
}

std::size_t TSvBufferedStream::Write(const void* in, std::size_t count) {
  if (inner_ == nullptr || count == 0) return 0;
  readAhead_ = 0;
  // Flushes when the buffer is full or when this write does not continue the waiting bytes. After
  // a Seek from 100 back to 50, the waiting bytes at 0..99 are written first.
  if (waiting_ == static_cast<std::int64_t>(kBufferSize) || position_ != bufferStart_ + waiting_) Flush();
  if (waiting_ == 0) bufferStart_ = position_;
  const auto* src = static_cast<const unsigned char*>(in);
  const auto room = kBufferSize - static_cast<std::size_t>(waiting_);
  if (count <= room) {
    std::memcpy(buffer_.data() + waiting_, src, count);
    waiting_ += static_cast<std::int64_t>(count);
    position_ += static_cast<std::int64_t>(count);
    return count;
  }
  std::memcpy(buffer_.data() + waiting_, src, room);
  waiting_ = kBufferSize;
  position_ += static_cast<std::int64_t>(room);
  Flush();
  const std::size_t rest = count - room;
  // A rest that fits the emptied buffer waits there; a larger rest is written straight through.
  if (rest <= kBufferSize) {
    bufferStart_ = position_;
    std::memcpy(buffer_.data(), src + room, rest);
    waiting_ = static_cast<std::int64_t>(rest);
    position_ += static_cast<std::int64_t>(rest);
    return count;
  }
  inner_->Seek(position_, TSvSeekOrigin::Beginning);
  if (inner_->Write(src + room, rest) != rest) throw EWriteError("Stream write error");
  position_ += static_cast<std::int64_t>(rest);
  bufferStart_ = position_;
  return count;
}

std::int64_t TSvBufferedStream::Seek(std::int64_t offset, TSvSeekOrigin origin) {
  if (inner_ == nullptr) return 0;
  switch (origin) {
    case TSvSeekOrigin::Beginning:
      // Beginning and Current only move position_ and never touch the inner stream; Read and Write
      // compare the new position with the buffer on their next call.
      position_ = offset;
      break;
    case TSvSeekOrigin::Current:
      position_ += offset;
      break;
    case TSvSeekOrigin::End:
      Flush();
      position_ = inner_->Seek(offset, TSvSeekOrigin::End);
      break;
  }
  return position_;
}

std::int64_t TSvBufferedStream::Size() {
  if (inner_ == nullptr) return 0;
  Flush();
  return inner_->Size();
}

void TSvBufferedStream::SetSize(std::int64_t size) {
  if (inner_ == nullptr) return;
  Flush();
  readAhead_ = 0;
  inner_->SetSize(size);
}

bool TSvBufferedStream::IsEOF() {
  // A position inside the read-ahead is answered without touching the inner stream; otherwise Size
  // flushes and asks the inner stream.
  if (position_ >= bufferStart_ && position_ < bufferStart_ + readAhead_) return false;
  if (inner_ == nullptr) return true;
  return position_ >= Size();
}

}  // namespace sv
