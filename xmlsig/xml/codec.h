// XML text codecs: they turn the bytes of a stream into 16-bit characters for
// the parser and the writer's characters back into bytes. Each byte codec
// keeps a buffered view of its stream and a cache of recently decoded
// characters, so stepping back and reading again costs no decoding.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xmlsig/xml/buffered_stream.h"
#include "xmlsig/xml/charset.h"
#include "xmlsig/xml/decoded_text.h"

namespace sv {

class TSvXMLCodec {
public:
  static constexpr std::size_t kCacheSize = 1024;

  TSvXMLCodec();
  virtual ~TSvXMLCodec();  // flushes (errors ignored; call Flush to see them) and frees an owned stream
  TSvXMLCodec(const TSvXMLCodec&) = delete;
  TSvXMLCodec& operator=(const TSvXMLCodec&) = delete;

  virtual std::u16string GetEncodingName() const;  // primary name of the source converter
  virtual bool IsEOF();
  virtual std::int64_t GetPosition();  // byte position of the next character
  virtual void SetPosition(std::int64_t position);
  virtual std::int64_t GetSize();
  virtual void SetSize(std::int64_t size);
  // Reads and writes the stream from its current position; the codec does not own it.
  virtual void SetStream(TSvStream* stream);
  virtual std::unique_ptr<TSvXMLCodec> Create(TSvStream* stream) const = 0;  // same kind, new stream
  virtual char16_t ReadChar();
  virtual void WriteChar(char16_t ch);
  virtual void BeginWrite();

  // Bulk forms used by the parser and the writer.
  virtual void WriteChars(const char16_t* text, std::size_t count);
  // Decodes everything from the position to the end into out. Returns an empty
  // text, or the message of the encoding error that stopped it (the characters
  // before the error are in out).
  virtual std::string ReadRemaining(std::u16string& out);
  // The same into the parser's text, a block at a time, so that the text is
  // held once.
  virtual std::string ReadRemaining(DecodedText& out);

  void SetStream(std::unique_ptr<TSvStream> stream);  // owned from now on
  void SetCharset(std::u16string_view name);  // unknown names give ISO-8859-1
  void SetConverter(const CharsetConverter& converter) { converter_ = &converter; }
  const CharsetConverter* Converter() const { return converter_; }

  bool OwnsStream() const { return owned_ != nullptr; }
  TSvStream* Stream() const { return stream_; }
  TSvBufferedStream& Buffered() { return buffered_; }
  void SetWriteMark(bool writeMark) { writeMark_ = writeMark; }
  bool WriteMark() const { return writeMark_; }
  virtual void Flush();  // pushes waiting bytes to the stream; write errors throw

  friend void TransferStream(TSvXMLCodec& from, TSvXMLCodec& to);

protected:
  const CharsetConverter* converter_ = nullptr;

private:
  // The character read at a position and the count of bytes it took (at most
  // four; 0 for an empty entry), which gives the position after it.
  struct CacheEntry {
    char16_t ch = 0;
    std::uint8_t length = 0;
  };
  void Store(std::int64_t position, char16_t ch, std::int64_t next);
  // Both ReadRemaining: decodes into `decoded`, which `flushTo`, when given,
  // takes over after each block.
  std::string DecodeRemaining(std::u16string& decoded, DecodedText* flushTo);

  std::unique_ptr<std::array<CacheEntry, kCacheSize>> cache_;  // built by the first Store
  std::int64_t cacheBase_ = 0;
  TSvBufferedStream buffered_;
  TSvStream* stream_ = nullptr;
  std::unique_ptr<TSvStream> owned_;
  bool writeMark_ = true;
  bool markPending_ = false;
  char16_t pendingHigh_ = 0;  // writing: a high surrogate waiting for its low half
  char16_t pendingLow_ = 0;   // reading: the low half of a supplementary character
  std::int64_t pendingLowAt_ = -1, pendingLowNext_ = -1;
  std::string scratch_;
};

// 8-bit code pages; without a name, the ANSI page (windows-1252).
class TSvXML8BitCodec : public TSvXMLCodec {
public:
  explicit TSvXML8BitCodec(TSvStream* stream = nullptr);
  explicit TSvXML8BitCodec(std::u16string_view converterName);
  std::unique_ptr<TSvXMLCodec> Create(TSvStream* stream) const override;
};

class TSvXMLUTF8Codec : public TSvXMLCodec {
public:
  explicit TSvXMLUTF8Codec(TSvStream* stream = nullptr);
  std::unique_ptr<TSvXMLCodec> Create(TSvStream* stream) const override;
};

// UTF-16, little-endian unless switched.
class TSvXMLUnicodeCodec : public TSvXMLCodec {
public:
  explicit TSvXMLUnicodeCodec(TSvStream* stream = nullptr, bool bigEndian = false);
  std::unique_ptr<TSvXMLCodec> Create(TSvStream* stream) const override;
  void SetBigEndian(bool bigEndian);
  bool BigEndian() const { return bigEndian_; }

private:
  bool bigEndian_ = false;
};

// Characters held in memory: writes XML into a string and parses XML given as one.
class TSvXMLStringCodec : public TSvXMLCodec {
public:
  TSvXMLStringCodec() = default;
  std::u16string GetEncodingName() const override { return u"utf-16"; }
  bool IsEOF() override { return index_ >= length_; }
  std::int64_t GetPosition() override { return index_; }
  void SetPosition(std::int64_t position) override { index_ = position; }
  std::int64_t GetSize() override { return length_; }
  void SetSize(std::int64_t size) override;
  std::unique_ptr<TSvXMLCodec> Create(TSvStream* stream) const override;
  char16_t ReadChar() override;
  void WriteChar(char16_t ch) override;
  void BeginWrite() override {}
  void WriteChars(const char16_t* text, std::size_t count) override;
  std::string ReadRemaining(std::u16string& out) override;
  std::string ReadRemaining(DecodedText& out) override;
  void Flush() override {}

  void SetText(std::u16string_view text);
  std::u16string GetText() const { return chars_.substr(0, static_cast<std::size_t>(length_)); }
  std::u16string TakeText();

private:
  std::u16string chars_;
  std::int64_t length_ = 0;
  std::int64_t index_ = 0;
};

// Chooses the codec for a stream about to be parsed, by its byte-order mark,
// by "<?" in UTF-16, or else by the caller's name. The stream is left at its
// start or just past the mark; the codec reads it without owning it.
std::unique_ptr<TSvXMLCodec> DetectCodec(TSvStream& stream, std::u16string_view name);

// The codec for an encoding name (from a declaration or a caller); never none.
std::unique_ptr<TSvXMLCodec> CreateCodecByName(std::u16string_view name);

// Moves the byte stream, its position and its ownership from one codec to another.
void TransferStream(TSvXMLCodec& from, TSvXMLCodec& to);

}  // namespace sv
