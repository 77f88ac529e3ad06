// A 4096-byte buffer over another stream (not owned): small reads and writes
// are served from the buffer, large ones go straight to the inner stream.
// The buffer holds either read-ahead bytes or waiting written bytes, never both.
#pragma once

#include <array>

#include "xmlsig/xml/stream.h"

namespace sv {

class TSvBufferedStream : public TSvStream {
public:
  static constexpr std::size_t kBufferSize = 4096;

  explicit TSvBufferedStream(TSvStream* inner = nullptr);
  ~TSvBufferedStream() override;  // flushes, ignoring errors: call Flush to see them

  void SetInner(TSvStream* inner, std::int64_t position);
  TSvStream* Inner() const { return inner_; }

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSvSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t size) override;

  void Flush();  // writes the waiting bytes; EWriteError on a short write
  bool IsEOF();

private:
  TSvStream* inner_ = nullptr;
  std::int64_t position_ = 0;
  std::array<unsigned char, kBufferSize> buffer_;  // only the bytes held are ever read
  std::int64_t bufferStart_ = 0;
  std::int64_t readAhead_ = 0;
  std::int64_t waiting_ = 0;
};

}  // namespace sv
