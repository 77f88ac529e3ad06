/*
 * Reads and writes XML text through a byte stream with a CharsetConverter, plus an in-memory
 * variant holding 16-bit characters directly. ReadChar decodes one character at a time and
 * remembers each position's character and byte length in a window, so stepping back and rereading
 * skips decoding; ReadRemaining decodes the rest block by block. A supplementary character is
 * split into two halves, the low half given a position inside its bytes. Writes carry a high half
 * between calls, put the byte order mark in front of the first bytes after BeginWrite, and Flush
 * turns an unpaired half into '?'.
 */
#include "xmlsig/xml/codec.h"

#include <algorithm>

#include "xmlsig/core/byte_order_mark.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace sv {

namespace {

constexpr const char* kInvalidChar = "Invalid char";
constexpr const char* kUnexpectedEnd = "TSvXMLCodec: unexpected end of file";
constexpr std::size_t kBlock = 1 << 16;

// Folds A to Z and turns every non-ASCII unit into '?', so such a name matches no alias and none
// of the names compared below.
std::string Lower(std::u16string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char16_t c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return out;
}

}  // namespace

TSvXMLCodec::TSvXMLCodec() = default;

// Exceptions from Flush are swallowed: a destructor that throws during unwinding ends the program.
TSvXMLCodec::~TSvXMLCodec() {
  try {
    Flush();
  } catch (...) {
  }
}

std::u16string TSvXMLCodec::GetEncodingName() const {
  return converter_ != nullptr ? AsciiToU16(converter_->PrimaryName()) : std::u16string();
}

bool TSvXMLCodec::IsEOF() {
  // A pending low half is still to be read, so this is not the end.
  if (pendingLowAt_ >= 0 && pendingLowAt_ == buffered_.Position()) return false;
  return buffered_.IsEOF();
}

std::int64_t TSvXMLCodec::GetPosition() { return buffered_.Position(); }

void TSvXMLCodec::SetPosition(std::int64_t position) { buffered_.SetPosition(position); }

std::int64_t TSvXMLCodec::GetSize() { return buffered_.Size(); }

void TSvXMLCodec::SetSize(std::int64_t size) { buffered_.SetSize(size); }

void TSvXMLCodec::SetStream(TSvStream* stream) {
  buffered_.SetInner(stream, stream != nullptr ? stream->Position() : 0);
  // Frees an owned stream only when a different one is set; the overload below sets the new stream
  // here first, then takes ownership.
  if (owned_ != nullptr && owned_.get() != stream) owned_.reset();
  stream_ = stream;
  cacheBase_ = 0;
  // Cached characters and a pending low half belong to the old stream and must not be served from
  // the new one.
  if (cache_ != nullptr) cache_->fill(CacheEntry{});
  pendingLowAt_ = -1;
}

void TSvXMLCodec::SetStream(std::unique_ptr<TSvStream> stream) {
  SetStream(stream.get());
  owned_ = std::move(stream);
}

void TSvXMLCodec::SetCharset(std::u16string_view name) { converter_ = &CharsetByName(Lower(name)); }

void TSvXMLCodec::Store(std::int64_t p, char16_t ch, std::int64_t next) {
  // Built on the first character read one at a time: a load that decodes in
  // bulk never steps back through the codec and needs none.
  if (cache_ == nullptr) cache_ = std::make_unique<std::array<CacheEntry, kCacheSize>>();
  auto& cache = *cache_;
  const auto size = static_cast<std::int64_t>(kCacheSize);
  // Each entry keeps the character and its byte length from p, at most four, so it fits in a byte;
  // length 0 marks an empty entry.
  if (p >= cacheBase_ && p < cacheBase_ + size) {
    cache[static_cast<std::size_t>(p - cacheBase_)] = CacheEntry{ch, static_cast<std::uint8_t>(next - p)};
  } else if (p >= cacheBase_ + size && p < cacheBase_ + size + 256) {
    cacheBase_ += size - 256;
    for (std::size_t i = 0; i < 256; ++i) cache[i] = cache[kCacheSize - 256 + i];
    for (std::size_t i = 256; i < kCacheSize; ++i) cache[i] = CacheEntry{};
  } else {
    cacheBase_ = p;
    for (auto& e : cache) e = CacheEntry{};
  }
}

char16_t TSvXMLCodec::ReadChar() {
  const std::int64_t p = buffered_.Position();
  // A hit advances by the stored length without the converter.
  if (cache_ != nullptr && p >= cacheBase_ && p < cacheBase_ + static_cast<std::int64_t>(kCacheSize)) {
    const CacheEntry& e = (*cache_)[static_cast<std::size_t>(p - cacheBase_)];
    if (e.length != 0) {
      buffered_.SetPosition(p + e.length);
      return e.ch;
    }
  }
  if (p == pendingLowAt_) {
    buffered_.SetPosition(pendingLowNext_);
    // Stored with its two-byte length so a reread finds it in the cache after the pending state is
    // gone.
    Store(p, pendingLow_, pendingLowNext_);
    return pendingLow_;
  }
  std::uint8_t bytes[4];
  const std::size_t n = buffered_.Read(bytes, sizeof bytes);
  if (n == 0 || converter_ == nullptr) throw ESvXMLEncodingError(kUnexpectedEnd);
  char32_t cp = 0;
  DecodeResult result = DecodeResult::Ok;
  const std::size_t used = converter_->DecodeOne(bytes, n, cp, result);
  if (used == 0) {
    // On failure the position moves past every byte read, not just the bad ones.
    buffered_.SetPosition(p + static_cast<std::int64_t>(n));
    throw ESvXMLEncodingError(result == DecodeResult::Invalid ? kInvalidChar : kUnexpectedEnd);
  }
  const std::int64_t end = p + static_cast<std::int64_t>(used);
  if (cp >= 0x10000) {
    // A supplementary character: the high half first, the low half at the
    // middle of its bytes.
    const char32_t v = cp - 0x10000;
    const auto high = static_cast<char16_t>(0xD800 + (v >> 10));
    pendingLow_ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    // e.g. a four-byte UTF-8 character at 10 returns its high half and leaves the position at 12;
    // the next read returns the low half and moves to 14.
    pendingLowAt_ = p + static_cast<std::int64_t>(used / 2);
    pendingLowNext_ = end;
    buffered_.SetPosition(pendingLowAt_);
    Store(p, high, pendingLowAt_);
    return high;
  }
  buffered_.SetPosition(end);
  const char16_t ch = cp == 0xFFFE ? char16_t{0} : static_cast<char16_t>(cp);
  Store(p, ch, end);
  return ch;
}

void TSvXMLCodec::BeginWrite() {
  pendingHigh_ = 0;
  // A high half left from an earlier write is dropped.
  markPending_ = writeMark_;
}

void TSvXMLCodec::WriteChar(char16_t ch) { WriteChars(&ch, 1); }

void TSvXMLCodec::WriteChars(const char16_t* text, std::size_t count) {
  if (converter_ == nullptr) return;
  scratch_.clear();
  if (markPending_) {
    scratch_ = converter_->ByteOrderMark();
    markPending_ = false;
  }
  converter_->Encode(text, count, scratch_, pendingHigh_);
  // A lone high half at the end of the text gives no bytes yet, so there may be nothing to write.
  if (!scratch_.empty()) buffered_.WriteBuffer(scratch_.data(), scratch_.size());
}

void TSvXMLCodec::Flush() {
  if (pendingHigh_ != 0) {
    pendingHigh_ = 0;
    buffered_.WriteBuffer("?", 1);
  }
  buffered_.Flush();
}

std::string TSvXMLCodec::ReadRemaining(std::u16string& out) { return DecodeRemaining(out, nullptr); }

// Decodes into a local string and moves it into out after each block, so the text is held whole
// only once.
std::string TSvXMLCodec::ReadRemaining(DecodedText& out) {
  std::u16string decoded;
  return DecodeRemaining(decoded, &out);
}

// Returns an empty string on success, else an error message; either way the position ends after
// the last whole character decoded.
std::string TSvXMLCodec::DecodeRemaining(std::u16string& decoded, DecodedText* flushTo) {
  if (converter_ == nullptr) return kUnexpectedEnd;
  std::int64_t p = buffered_.Position();
  // A low half left by ReadChar comes first, and reading resumes after its character's bytes.
  if (p == pendingLowAt_) {
    decoded.push_back(pendingLow_);
    p = pendingLowNext_;
    buffered_.SetPosition(p);
  }
  // Room for the rest at once: each byte gives at most one 16-bit unit.
  const std::int64_t size = buffered_.Size();
  const std::size_t room = size > p ? static_cast<std::size_t>(size - p) : 0;
  if (flushTo != nullptr)
    flushTo->reserve(flushTo->size() + decoded.size() + room);
  else
    decoded.reserve(decoded.size() + room);
  const auto flush = [&] {
    if (flushTo == nullptr) return;
    flushTo->append(decoded.data(), decoded.size());
    decoded.clear();
  };
  // A short document is read in one block of its own size (and one more
  // read that finds the end), not in a block of the largest size.
  const std::size_t step = room == 0 ? kBlock : std::clamp<std::size_t>(room + 1, 64, kBlock);
  std::string block;
  std::size_t carried = 0;
  for (;;) {
    // Carried bytes stay at the front and the new read goes after them, so a character split
    // across blocks decodes whole.
    block.resize(carried + step);
    const std::size_t got = buffered_.Read(block.data() + carried, step);
    const std::size_t have = carried + got;
    DecodeResult result = DecodeResult::Ok;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    const std::size_t used = converter_->Decode(bytes, have, decoded, result);
    flush();
    p += static_cast<std::int64_t>(used);
    // The position is set to the first byte of the bad sequence; what was decoded before it stays
    // in the output.
    if (result == DecodeResult::Invalid) {
      buffered_.SetPosition(p);
      return kInvalidChar;
    }
    carried = have - used;
    if (got == 0) {
      buffered_.SetPosition(p);
      // Bytes still carried at the end form an incomplete character.
      return carried == 0 ? std::string() : std::string(kUnexpectedEnd);
    }
    if (carried != 0) block.erase(0, used);
  }
}

TSvXML8BitCodec::TSvXML8BitCodec(TSvStream* stream) {
  converter_ = &AnsiCharset();
  SetStream(stream);
}

// Any alias reaches its converter here, UTF-16 ones included; unknown names give ISO-8859-1.
TSvXML8BitCodec::TSvXML8BitCodec(std::u16string_view converterName) { SetCharset(converterName); }

std::unique_ptr<TSvXMLCodec> TSvXML8BitCodec::Create(TSvStream* stream) const {
  return std::make_unique<TSvXML8BitCodec>(stream);
}

TSvXMLUTF8Codec::TSvXMLUTF8Codec(TSvStream* stream) {
  converter_ = &CharsetByName("utf-8");
  SetStream(stream);
}

std::unique_ptr<TSvXMLCodec> TSvXMLUTF8Codec::Create(TSvStream* stream) const {
  return std::make_unique<TSvXMLUTF8Codec>(stream);
}

TSvXMLUnicodeCodec::TSvXMLUnicodeCodec(TSvStream* stream, bool bigEndian) {
  converter_ = &CharsetByName("utf-16");
  SetBigEndian(bigEndian);
  SetStream(stream);
}

std::unique_ptr<TSvXMLCodec> TSvXMLUnicodeCodec::Create(TSvStream* stream) const {
  return std::make_unique<TSvXMLUnicodeCodec>(stream);
}

void TSvXMLUnicodeCodec::SetBigEndian(bool bigEndian) {
  bigEndian_ = bigEndian;
  converter_ = &CharsetByName(bigEndian ? "utf-16be" : "utf-16");
}

void TSvXMLStringCodec::SetSize(std::int64_t size) {
  // A negative size counts as 0; the buffer grows with zeros but never shrinks.
  length_ = size < 0 ? 0 : size;
  if (static_cast<std::int64_t>(chars_.size()) < length_) chars_.resize(static_cast<std::size_t>(length_));
}

std::unique_ptr<TSvXMLCodec> TSvXMLStringCodec::Create(TSvStream*) const {
  return std::make_unique<TSvXMLStringCodec>();
}

char16_t TSvXMLStringCodec::ReadChar() {
  if (index_ < 0 || index_ >= length_) throw ESvXMLEncodingError("TSvXMLStringCodec: unexpected end of file");
  return chars_[static_cast<std::size_t>(index_++)];
}

void TSvXMLStringCodec::WriteChar(char16_t ch) { WriteChars(&ch, 1); }

void TSvXMLStringCodec::WriteChars(const char16_t* text, std::size_t count) {
  if (index_ < 0 || count == 0) return;
  const auto at = static_cast<std::size_t>(index_);
  if (at + count > chars_.size()) {
    // Doubles the buffer, 1024 for an empty one, or grows it to exactly what the write needs if
    // that is more.
    std::size_t capacity = chars_.empty() ? 1024 : chars_.size() * 2;
    if (capacity < at + count) capacity = at + count;
    chars_.resize(capacity);
  }
  chars_.replace(at, count, text, count);
  index_ += static_cast<std::int64_t>(count);
  // Text written beyond this point earlier is no longer part of the text.
  length_ = index_;
}

std::string TSvXMLStringCodec::ReadRemaining(std::u16string& out) {
  if (index_ < length_) {
    out.append(chars_, static_cast<std::size_t>(index_), static_cast<std::size_t>(length_ - index_));
    index_ = length_;
  }
  return std::string();
}

std::string TSvXMLStringCodec::ReadRemaining(DecodedText& out) {
  if (index_ < length_) {
    out.append(chars_.data() + index_, static_cast<std::size_t>(length_ - index_));
    index_ = length_;
  }
  return std::string();
}

void TSvXMLStringCodec::SetText(std::u16string_view text) {
  chars_.assign(text);
  length_ = static_cast<std::int64_t>(text.size());
  index_ = 0;
}

std::u16string TSvXMLStringCodec::TakeText() {
  // Drops the spare capacity past length_ and leaves the codec empty.
  chars_.resize(static_cast<std::size_t>(length_));
  std::u16string out = std::move(chars_);
  chars_.clear();
  length_ = index_ = 0;
  return out;
}

std::unique_ptr<TSvXMLCodec> DetectCodec(TSvStream& stream, std::u16string_view name) {
  const std::int64_t start = stream.Position();
  std::uint8_t b[4] = {0, 0, 0, 0};
  std::size_t n = 0;
  // Read may return fewer bytes than asked, so it repeats until four bytes or the end.
  while (n < 4) {
    const std::size_t got = stream.Read(b + n, 4 - n);
    if (got == 0) break;
    n += got;
  }
  // The bytes are only inspected; the stream goes back to where it was.
  stream.SetPosition(start);
  const TextStart found = DetectTextStart(b, n);
  std::unique_ptr<TSvXMLCodec> codec;
  switch (found.encoding) {
    case MarkedEncoding::Utf16BE: codec = std::make_unique<TSvXMLUnicodeCodec>(nullptr, true); break;
    case MarkedEncoding::Utf16LE: codec = std::make_unique<TSvXMLUnicodeCodec>(nullptr, false); break;
    case MarkedEncoding::Utf8: codec = std::make_unique<TSvXMLUTF8Codec>(); break;
    case MarkedEncoding::None:
      if (name.empty()) {
        codec = std::make_unique<TSvXML8BitCodec>();
      } else {
        const std::string lower = Lower(name);
        if (lower == "utf-8" || lower == "utf8")
          codec = std::make_unique<TSvXMLUTF8Codec>();
        else
          codec = std::make_unique<TSvXML8BitCodec>(name);
      }
      break;
  }
  // Skips the mark so the codec starts at the first character; SetStream takes this position as
  // its start.
  stream.SetPosition(start + static_cast<std::int64_t>(found.markLength));
  codec->SetStream(&stream);
  return codec;
}

std::unique_ptr<TSvXMLCodec> CreateCodecByName(std::u16string_view name) {
  const std::string lower = Lower(name);
  if (lower == "utf-8" || lower == "utf8") return std::make_unique<TSvXMLUTF8Codec>();
  if (lower == "utf-16" || lower == "utf-16le" || lower == "utf16" || lower == "utf16le")
    return std::make_unique<TSvXMLUnicodeCodec>(nullptr, false);
  if (lower == "utf-16be" || lower == "utf16be") return std::make_unique<TSvXMLUnicodeCodec>(nullptr, true);
  // Other names, including UTF-16 aliases like "unicode", still reach their converter through the
  // 8-bit codec's CharsetByName lookup.
  return std::make_unique<TSvXML8BitCodec>(name);
}

void TransferStream(TSvXMLCodec& from, TSvXMLCodec& to) {
  from.Flush();
  // SetStream would start `to` at the stream's own position, so the codec position is saved here
  // and restored below.
  const std::int64_t position = from.buffered_.Position();
  TSvStream* stream = from.stream_;
  // Taken out before from.SetStream(nullptr), which would otherwise free the owned stream.
  std::unique_ptr<TSvStream> owned = std::move(from.owned_);
  from.SetStream(static_cast<TSvStream*>(nullptr));
  to.SetStream(stream);  // frees a stream that `to` owned
  to.buffered_.SetPosition(position);
  // Handed over only after to.SetStream, which frees an owned stream that differs from the one
  // set.
  to.owned_ = std::move(owned);
}

}  // namespace sv
