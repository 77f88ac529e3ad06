/*
 * Reads XML text into a document tree. The constructor settles the codec and reads the first
 * characters one at a time, recording each one's byte offset, so the declaration can still switch
 * the codec; EnterBulk then decodes all the rest into buffer_, and later reading indexes that
 * buffer through pos_. ByteAt turns indexes into byte offsets (fixed width, a sparse list of wide
 * characters, or a running UTF-8 cursor) and IndexOfByte turns them back, which lets Reload reread
 * one node from its recorded span. Elements are read with an explicit stack, namespace
 * declarations live on bindings_ and are trimmed as each element closes, and names are interned so
 * they compare by pointer. Strict mode adds the well-formedness and namespace checks.
 */
#include "xmlsig/xml/parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/codec.h"
#include "xmlsig/xml/dom_document.h"

namespace sv {

namespace {

// Floor for the entity expansion budget, in UTF-16 units; EnterBulk raises it to eight times the
// decoded input when that is larger.
constexpr std::uint64_t kMinExpansionLimit = 16u << 20;
// Read text is given back in steps of this many units, keeping the last
// units read: the start of the node being read and the byte cursor lie
// well inside them.
constexpr std::size_t kReleaseStep = 1u << 18;
// Units kept behind the released point, so nodes read just before pos_ can still be addressed;
// e.g. pos_ 300000 releases everything before 234464.
constexpr std::size_t kReleaseMargin = 1u << 16;

// Error messages are std::string, so UTF-16 names are turned into UTF-8 before they are joined
// into them.
std::string Narrow(std::u16string_view text) { return U16ToUtf8(text); }

// Either case is accepted, as the digits of a character reference after "&#x" may be written.
bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The namespace that names namespace declarations themselves (Namespaces in XML).
constexpr std::u16string_view kXMLNSNamespaceURI = u"http://www.w3.org/2000/xmlns/";

// "1." followed by digits: the versions an XML 1.0 processor reads.
bool IsVersion10(std::u16string_view version) {
  // E.g. "1.0" and "1.10" pass; "1.", "1" and "2.0" fail on the size or prefix test, "1.a" on the
  // digit test.
  if (version.size() < 3 || version[0] != u'1' || version[1] != u'.') return false;
  return std::all_of(version.begin() + 2, version.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Four upper-case hex digits with leading zeros, e.g. U+001F gives "001F"; the buffer holds them
// and the terminator.
std::string CodePoint(char16_t c) {
  char code[8];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
  return code;
}

// Pairs of interned names (prefix and local name, or namespace and local
// name) seen in one start tag. A start tag holds a few attributes, which a
// scan compares quickly; one that holds many gets a table, so that reading
// it stays linear in its size.
class NamePairs {
public:
  using Pair = std::pair<const void*, const void*>;
  // The index given with an equal pair, or -1; otherwise remembers `pair` with `index`.
  long FindOrAdd(Pair pair, long index) {
    // Up to kScanned pairs a linear scan answers; the pair that makes the list longer copies the
    // whole list into the table, which answers every later call while list_ is no longer read.
    if (table_.empty()) {
      for (const auto& [seen, at] : list_)
        if (seen == pair) return at;
      list_.emplace_back(pair, index);
      if (list_.size() > kScanned) table_.insert(list_.begin(), list_.end());
      return -1;
    }
    // emplace leaves an existing entry as it is, so each repeat of a pair gets back the index
    // given when it was first added.
    const auto [it, added] = table_.emplace(pair, index);
    return added ? -1 : it->second;
  }

private:
  struct Hash {
    std::size_t operator()(const Pair& p) const noexcept {
      // The pairs hold interned names, so equal pointers mean equal names and hashing the pointers
      // is enough.
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  // Lookups scan at most this many pairs before the table takes over.
  static constexpr std::size_t kScanned = 16;
  std::vector<std::pair<Pair, long>> list_;
  std::unordered_map<Pair, long, Hash> table_;
};

}  // namespace

// Line ends are normalized on every load, whatever the caller asks: a document
// that crossed a CR LF file must digest as any standard verifier computes it.
TSvXMLParser::TSvXMLParser(TSvXMLDOMDocument& document, bool /*normalizeLineEnds*/, std::u16string_view encodingName,
                           bool detect)
    : doc_(document), strict_(document.readMode_ == XmlReadMode::Strict), xmlns_(document.names_.Intern(u"xmlns")) {
  // Without detection the document's codec is used as it is, nothing is read here and no
  // byte-order mark is recorded.
  if (!detect) return;
  TSvXMLCodec* current = doc_.codec_.get();
  if (current == nullptr) return;
  // Text given as a string is already decoded: there is no byte encoding to detect, and
  // SwitchCodec later does nothing for it.
  if (dynamic_cast<TSvXMLStringCodec*>(current) != nullptr) {
    fromString_ = true;
  } else {
    current->Flush();
    // The position is taken after Flush; if detection moves it, a byte-order mark was consumed,
    // and mark_ keeps that converter for the strict check in CheckDeclaredEncoding.
    const std::int64_t start = current->Buffered().Position();
    std::unique_ptr<TSvXMLCodec> detected = DetectCodec(current->Buffered(), encodingName);
    if (current->Buffered().Position() != start) mark_ = detected->Converter();  // it skipped a byte-order mark
    // The detected codec takes over the stream from the current one and becomes the document's
    // codec.
    TransferStream(*current, *detected);
    doc_.codec_ = std::move(detected);
  }
  // The first character: an empty input fails here with the codec's end-of-file error.
  TSvXMLCodec& codec = *doc_.codec_;
  const std::int64_t at = codec.GetPosition();
  // In the slow phase characters come one at a time, each paired in slowBytes_ with the codec
  // position taken before it was read, so ByteAt can report them exactly.
  buffer_.push_back(codec.ReadChar());
  slowBytes_.push_back(at);
  // A codec over bytes has already skipped the mark; with string input the mark is still a
  // character and is dropped here.
  if (fromString_ && buffer_[0] == 0xFEFF) {
    // A byte-order mark is special only as the first character.
    buffer_.clear();
    slowBytes_.clear();
  }
}

TSvXMLParser::~TSvXMLParser() = default;

// In the bulk phase everything is decoded already, so this only tests the index; in the slow phase
// it pulls characters from the codec until `index` exists, recording each byte offset, and returns
// false at end of input.
bool TSvXMLParser::Fill(std::size_t index) {
  if (!slow_) return index < buffer_.size();
  TSvXMLCodec* codec = doc_.codec_.get();
  if (codec == nullptr) return false;
  while (buffer_.size() <= index) {
    if (codec->IsEOF()) return false;
    const std::int64_t at = codec->GetPosition();
    buffer_.push_back(codec->ReadChar());
    slowBytes_.push_back(at);
  }
  return true;
}

// Switches from reading a character at a time to decoding the whole remaining input; it must
// follow the XML declaration, since SwitchCodec can replace the codec until then. Calls after the
// first do nothing.
void TSvXMLParser::EnterBulk() {
  if (!slow_) return;
  slow_ = false;
  bulkStart_ = buffer_.size();
  TSvXMLCodec* codec = doc_.codec_.get();
  if (codec != nullptr) {
    bulkByte_ = codec->GetPosition();
    // A decoding failure is not thrown here: ReadRemaining returns its message, and the parser
    // throws it only on reaching the end of the decoded text (Expect, EndOfInput, ReadDocument).
    pendingError_ = codec->ReadRemaining(buffer_);
    const CharsetConverter* converter = codec->Converter();
    // Bytes per unit: the converter's fixed width, or 1 for string input; a converter without a
    // fixed width gets its byte offsets from FindWideCharacters instead.
    unitWidth_ = 1;
    if (!fromString_ && converter != nullptr) {
      if (converter->FixedUnitWidth() != 0) {
        unitWidth_ = converter->FixedUnitWidth();
      } else {
        FindWideCharacters();
      }
    }
  }
  // The UTF-8 cursor of ByteAt starts at the first bulk character, whose byte offset is known.
  cursorIndex_ = bulkStart_;
  cursorByte_ = bulkByte_;
  // E.g. 1 Mi decoded units give max(16 Mi, 8 Mi) = 16 Mi units of expansion; 4 Mi units give 32
  // Mi.
  expansionLimit_ = std::max<std::uint64_t>(kMinExpansionLimit, 8 * static_cast<std::uint64_t>(buffer_.size()));
  // Strict mode scans every bulk character here, once, before any node is read.
  if (strict_) CheckCharacters();
  // Only large inputs release read text; nextRelease_ is the index at which ReadElement first
  // calls ReleaseReadText.
  if (buffer_.size() >= DecodedText::kMappedUnits) nextRelease_ = bulkStart_ + kReleaseStep;
}

void TSvXMLParser::FindWideCharacters() {
  // Up to one in 64 characters is kept as a wide one; past that the byte
  // positions are counted over the characters, from the last one asked for.
  const char16_t* const text = buffer_.data();
  const std::size_t size = buffer_.size();
  // E.g. 640 bulk units allow 640/64 + 64 = 74 wide characters; the 75th makes ByteAt count bytes
  // with the cursor instead.
  const std::size_t limit = (size - bulkStart_) / 64 + 64;
  wide_.clear();
  sparse_ = true;
  std::int64_t extra = 0;
  for (std::size_t i = bulkStart_;;) {
    // The ASCII run costs one byte per unit and needs no entry.
    i += AsciiPrefixLength(text + i, size - i);
    if (i >= size) break;
    // Too many wide characters: the list is dropped and its memory freed by the swap with an empty
    // vector, and ByteAt counts bytes with UTF8Bytes from then on.
    if (wide_.size() == limit) {
      sparse_ = false;
      std::vector<Wide>().swap(wide_);
      break;
    }
    const char16_t c = text[i];
    // Extra bytes beyond the one counted per unit: 1 below U+0800 and for each surrogate half (a
    // pair makes 4 in all), else 2; extraThrough is the running total including this character.
    extra += c < 0x800 || (c >= 0xD800 && c < 0xE000) ? 1 : 2;
    wide_.push_back(Wide{i, extra});
    ++i;
  }
  // All-ASCII text leaves utf8_ false, so ByteAt uses plain unit arithmetic; otherwise sparse_
  // chooses between the list and the cursor.
  utf8_ = !sparse_ || !wide_.empty();
  if (!utf8_) sparse_ = false;
  wideCursor_ = 0;
}

void TSvXMLParser::ReleaseReadText() {
  // The dense UTF-8 cursor counts bytes by reading the buffer from cursorIndex_, so text is kept
  // from whichever of it and pos_ lies further back.
  std::size_t behind = pos_;
  if (utf8_ && !sparse_) behind = std::min(behind, cursorIndex_);
  // Nothing is released while fewer than kReleaseMargin units lie behind that point.
  if (behind > kReleaseMargin) buffer_.ReleaseBefore(behind - kReleaseMargin);
  // The next release comes kReleaseStep units further on, e.g. at 562144 after one at 300000.
  nextRelease_ = pos_ + kReleaseStep;
}

// Every character after the declaration is one XML allows; windows-1252
// text holds none of the five bytes that page leaves without a character
// (which the lenient reader takes as the C1 controls of the same value).
void TSvXMLParser::CheckCharacters() {
  // Only the bulk part is scanned; pos_ is moved to the offending character so Error reports its
  // byte offset.
  const std::u16string_view text = std::u16string_view(buffer_).substr(bulkStart_);
  if (const std::size_t at = FindNonXMLChar(text); at != std::u16string_view::npos) {
    pos_ = bulkStart_ + at;
    Error("TSvXMLParser: character U+" + CodePoint(text[at]) + " is not allowed in XML");
  }
  const TSvXMLCodec* codec = doc_.codec_.get();
  // The byte test applies only when bytes were decoded with the windows-1252 converter itself;
  // string input never is.
  if (fromString_ || codec == nullptr || codec->Converter() != &AnsiCharset()) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      pos_ = bulkStart_ + i;
      // CodePoint gives four digits, e.g. "0081"; substr(2) keeps the two of the byte, "81".
      Error("TSvXMLParser: byte 0x" + CodePoint(c).substr(2) + " is no character in windows-1252");
    }
  }
}

namespace {

// UTF-8 bytes of 16-bit characters: 1 below U+0080, 2 below U+0800 and for
// each half of a surrogate pair, else 3. Four characters at a time, as the
// 16-bit lanes of one 64-bit word, without branches.
std::int64_t UTF8Bytes(const char16_t* p, std::size_t count) {
  // kLow15 masks bits 0 to 14 of each 16-bit lane; kLaneBit has bit 0 of each lane set.
  constexpr std::uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFull;
  constexpr std::uint64_t kLaneBit = 0x0001000100010001ull;
  // 1 in each lane that is not zero.
  const auto nonzero = [](std::uint64_t lanes) { return ((lanes | ((lanes & kLow15) + kLow15)) >> 15) & kLaneBit; };
  // Every unit counts one byte; the passes below add one for each unit at or above U+0080 and one
  // more for each at or above U+0800 that is not a surrogate half.
  std::int64_t bytes = static_cast<std::int64_t>(count);
  // Most spans between two nodes are ASCII: one or over the span tells.
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    any |= word;
  }
  for (; i < count; ++i) any |= p[i];
  // No lane has a bit at or above 0x80: all ASCII, one byte each.
  if ((any & 0xFF80FF80FF80FF80ull) == 0) return bytes;
  i = 0;
  while (i + 4 <= count) {
    // Each lane gains at most 2 per word: fold the lanes before they could overflow.
    const std::size_t stop = std::min(count - count % 4, i + 4 * 4096);
    std::uint64_t sums = 0;
    for (; i < stop; i += 4) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      const std::uint64_t top = word & 0xF800F800F800F800ull;
      // First term: lanes at or above U+0080. Second: lanes whose top five bits are nonzero
      // (U+0800 or more) and not 11011 (not D800 to DFFF). E.g. U+20AC gets 1+1+1 = 3 bytes,
      // U+00E9 gets 2, a surrogate half 2.
      sums += nonzero(word & 0xFF80FF80FF80FF80ull) + (nonzero(top) & nonzero(top ^ 0xD800D800D800D800ull));
    }
    // Adds up the four 16-bit lane sums of this block.
    bytes += static_cast<std::int64_t>((sums & 0xFFFF) + ((sums >> 16) & 0xFFFF) + ((sums >> 32) & 0xFFFF) + (sums >> 48));
  }
  for (; i < count; ++i) {
    const unsigned c = p[i];
    // Same rule for the last units: (c - 0xD800) >= 0x800 as unsigned is false exactly for
    // surrogate halves.
    bytes += (c >= 0x80) + ((c >= 0x800) & ((c - 0xD800u) >= 0x800u));
  }
  return bytes;
}

}  // namespace

std::int64_t TSvXMLParser::ByteAt(std::size_t index) {
  // Characters read in the slow phase have exact recorded offsets; in the bulk phase those are the
  // ones before bulkStart_.
  if (index < slowBytes_.size() && index < (slow_ ? buffer_.size() : bulkStart_)) return slowBytes_[index];
  // Past what the slow phase has read, the codec's current position is returned.
  if (slow_) return doc_.codec_ != nullptr ? doc_.codec_->GetPosition() : static_cast<std::int64_t>(index);
  // Indexes past the end are clamped to the end of the text.
  index = std::min(index, buffer_.size());
  // E.g. unitWidth_ 2, bulkByte_ 2, bulkStart_ 0: index 10 gives 2 + 10 * 2 = 22.
  if (!utf8_) return bulkByte_ + static_cast<std::int64_t>(index - bulkStart_) * unitWidth_;
  // E.g. bulkByte_ 100, bulkStart_ 10, an é at 12 (extra 1) and a € at 15 (extra 3): index 16
  // gives 100 + 6 + 3 = 109, index 12 gives 100 + 2 = 102, since a character's own extra counts
  // only after it.
  if (sparse_ && index >= bulkStart_) {
    // Positions asked for mostly move forward a little: the cursor steps over a few wide characters.
    while (wideCursor_ < wide_.size() && wide_[wideCursor_].index < index) ++wideCursor_;
    while (wideCursor_ > 0 && wide_[wideCursor_ - 1].index >= index) --wideCursor_;
    return bulkByte_ + static_cast<std::int64_t>(index - bulkStart_) +
           (wideCursor_ == 0 ? 0 : wide_[wideCursor_ - 1].extraThrough);
  }
  if (index == cursorIndex_) return cursorByte_;  // a node starts where the one before ended
  // Otherwise the cursor moves to `index`, adding or subtracting the UTF-8 size of the units in
  // between; nearby calls cost only the distance moved.
  if (cursorIndex_ < index)
    cursorByte_ += UTF8Bytes(buffer_.data() + cursorIndex_, index - cursorIndex_);
  else
    cursorByte_ -= UTF8Bytes(buffer_.data() + index, cursorIndex_ - index);
  cursorIndex_ = index;
  return cursorByte_;
}

std::size_t TSvXMLParser::IndexOfByte(std::int64_t byte) {
  // The inverse of ByteAt, mapping a byte offset to a character index; slow-phase offsets are
  // searched linearly for the first at or after `byte`.
  const std::size_t slowCount = slow_ ? slowBytes_.size() : bulkStart_;
  for (std::size_t i = 0; i < slowCount; ++i)
    if (slowBytes_[i] >= byte) return i;
  // In the slow phase a byte beyond what has been read maps to the end of the buffer.
  if (slow_) return buffer_.size();
  if (byte <= bulkByte_) return bulkStart_;
  // Division rounds down: with bulkByte_ 2 and width 2, bytes 22 and 23 both give bulkStart_ + 10.
  if (!utf8_) return std::min(buffer_.size(), bulkStart_ + static_cast<std::size_t>((byte - bulkByte_) / unitWidth_));
  if (sparse_) {
    // The first index whose character starts at `byte` or after it.
    std::size_t low = bulkStart_, high = buffer_.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (SparseByteAt(middle) < byte)
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  }
  // Dense UTF-8: the cursor is first brought back to the start of the bulk text, then stepped
  // forward one unit at a time until it reaches `byte`, so the cost grows with the distance from
  // bulkStart_.
  ByteAt(bulkStart_);
  while (cursorIndex_ < buffer_.size() && cursorByte_ < byte) cursorByte_ += UTF8Bytes(buffer_.data() + cursorIndex_++, 1);
  return cursorIndex_;
}

std::int64_t TSvXMLParser::SparseByteAt(std::size_t index) const {
  // The same sum as ByteAt's sparse case, found by binary search over wide_ instead of the cursor:
  // the last wide character before `index` supplies the extra bytes.
  const auto after = std::lower_bound(wide_.begin(), wide_.end(), index,
                                      [](const Wide& w, std::size_t i) { return w.index < i; });
  return bulkByte_ + static_cast<std::int64_t>(index - bulkStart_) +
         (after == wide_.begin() ? 0 : std::prev(after)->extraThrough);
}

// The byte just past the current character, or the end of the text at end of input; Error reports
// this value.
std::int64_t TSvXMLParser::GetPosition() { return HaveChar(pos_) ? ByteAt(pos_ + 1) : ByteAt(buffer_.size()); }

// Moves to the character that IndexOfByte maps the offset to.
void TSvXMLParser::SetPosition(std::int64_t position) { pos_ = IndexOfByte(position); }

void TSvXMLParser::NextChar() {
  // At end of input pos_ stays where it is.
  if (HaveChar(pos_)) ++pos_;
  HaveChar(pos_);
}

char16_t TSvXMLParser::Current() { return HaveChar(pos_) ? buffer_[pos_] : char16_t{0}; }

bool TSvXMLParser::IsEOF() { return !HaveChar(pos_); }

// With lookahead the text is only compared and pos_ stays; otherwise pos_ moves past it. A
// mismatch never moves pos_.
bool TSvXMLParser::Match(std::u16string_view text, bool lookahead) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!HaveChar(pos_ + i) || buffer_[pos_ + i] != text[i]) return false;
  if (!lookahead) {
    pos_ += text.size();
    HaveChar(pos_);
  }
  return true;
}

void TSvXMLParser::Expect(std::u16string_view text) {
  if (!Match(text)) {
    // At end of input a deferred decoding error is the real cause, so it is thrown instead of the
    // syntax error.
    if (IsEOF() && !pendingError_.empty()) throw ESvXMLEncodingError(pendingError_);
    Error("got unexpected string instead of '" + Narrow(text) + "'");
  }
}

void TSvXMLParser::Error(const std::string& message) {
  // The byte offset is given in decimal and hex, e.g. 26 reads "at position 26 (0x1A)". Error
  // always throws.
  const std::int64_t p = GetPosition();
  char hex[32];
  std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(p));
  throw EXMLDOMSyntax("XML parse error at position " + std::to_string(p) + " (0x" + hex + "): " + message);
}

void TSvXMLParser::EndOfInput(const std::string& message) {
  // Used where the input ran out: a pending decoding error from EnterBulk takes precedence over
  // the message.
  if (!pendingError_.empty()) throw ESvXMLEncodingError(pendingError_);
  Error(message);
}

bool TSvXMLParser::SkipSpaces() {
  // Returns whether anything was skipped, which ParseStartUp uses to demand a space before
  // "encoding" and "standalone".
  const std::size_t start = pos_;
  while (HaveChar(pos_) && IsXMLSpace(buffer_[pos_])) ++pos_;
  HaveChar(pos_);
  return pos_ != start;
}

std::size_t TSvXMLParser::ScanName(std::size_t at) {
  // Returns the end of the name starting at `at`, or `at` itself when none starts there; the class
  // for the first character depends on strict mode.
  if (!HaveChar(at) || !InCharClass(buffer_[at], strict_ ? xccLetter : xccNameStart)) return at;
  std::size_t e = at + 1;
  while (HaveChar(e) && IsNameChar(buffer_[e])) ++e;
  return e;
}

bool TSvXMLParser::ReadName(std::u16string& name) {
  const std::size_t e = ScanName(pos_);
  // Nothing is consumed when no name starts at pos_.
  if (e == pos_) return false;
  name.assign(buffer_, pos_, e - pos_);
  pos_ = e;
  HaveChar(pos_);
  return true;
}

std::u16string TSvXMLParser::ReadWhile(std::uint8_t classes) {
  // Reads a run of characters in `classes`, with CR LF and lone CR turned into LF.
  const std::size_t start = pos_;
  while (HaveChar(pos_) && InCharClass(buffer_[pos_], classes)) ++pos_;
  std::u16string out;
  AppendNormalized(out, start, pos_, false);
  HaveChar(pos_);
  return out;
}

std::u16string TSvXMLParser::ReadUntilClass(std::uint8_t classes) {
  // Reads up to, not including, the first character in `classes`, or to the end of input.
  const std::size_t start = pos_;
  SkipUntilClass(classes);
  std::u16string out;
  AppendNormalized(out, start, pos_, false);
  return out;
}

void TSvXMLParser::SkipUntilClass(std::uint8_t classes) {
  while (HaveChar(pos_) && !InCharClass(buffer_[pos_], classes)) ++pos_;
}

std::size_t TSvXMLParser::Find(std::u16string_view terminator, std::size_t from) {
  // In the bulk phase the whole text is searched at once; in the slow phase each candidate start
  // is tested, reading more characters as the window moves. Returns npos when the terminator is
  // absent.
  if (!slow_) {
    const std::size_t at = std::u16string_view(buffer_).find(terminator, from);
    return at;
  }
  for (std::size_t i = from; HaveChar(i + terminator.size() - 1); ++i)
    if (std::u16string_view(buffer_).substr(i, terminator.size()) == terminator) return i;
  return std::u16string::npos;
}

std::u16string TSvXMLParser::ReadUntil(std::u16string_view terminator, bool keep, bool* found) {
  // keep leaves pos_ on the terminator instead of after it; without a terminator the rest of the
  // input is returned, pos_ stays, and *found is false.
  const std::size_t at = Find(terminator, pos_);
  std::u16string out;
  if (at == std::u16string::npos) {
    HaveChar(buffer_.size() + (1u << 30));  // everything up to the end
    AppendNormalized(out, pos_, buffer_.size(), false);
    if (found != nullptr) *found = false;
    return out;
  }
  AppendNormalized(out, pos_, at, false);
  pos_ = keep ? at : at + terminator.size();
  HaveChar(pos_);
  if (found != nullptr) *found = true;
  return out;
}

void TSvXMLParser::SkipUntil(std::u16string_view terminator, bool* found) {
  // When the terminator is missing, pos_ does not move.
  const std::size_t at = Find(terminator, pos_);
  if (found != nullptr) *found = at != std::u16string::npos;
  if (at != std::u16string::npos) {
    pos_ = at + terminator.size();
    HaveChar(pos_);
  }
}

TSvXMLCodec* TSvXMLParser::WritingCodec() const {
  // output_ overrides the document's codec for writing; with neither, writing throws.
  TSvXMLCodec* codec = output_ != nullptr ? output_ : doc_.codec_.get();
  if (codec == nullptr) throw ESvXMLError("TSvXMLParser: no output codec");
  return codec;
}

void TSvXMLParser::WriteLong(std::u16string_view text) {
  // Text is gathered into a block of kOutputBlock units and given to the codec a block at a time.
  // E.g. with room for 10 units, a 4-unit text is copied in; a 20-unit text flushes the block and
  // starts a new one; a text of kOutputBlock units or more goes straight to the codec after the
  // flush.
  TSvXMLCodec* codec = WritingCodec();
  // The block is made on first write and left uninitialized, as only the units written into it are
  // sent.
  if (outputBlock_ == nullptr) outputBlock_ = std::make_unique_for_overwrite<char16_t[]>(kOutputBlock);
  if (text.size() <= kOutputBlock - outputSize_) {
    std::char_traits<char16_t>::copy(outputBlock_.get() + outputSize_, text.data(), text.size());
    outputSize_ += text.size();
    return;
  }
  FlushOutput();
  if (text.size() >= kOutputBlock) {
    codec->WriteChars(text.data(), text.size());
    return;
  }
  std::char_traits<char16_t>::copy(outputBlock_.get(), text.data(), text.size());
  outputSize_ = text.size();
}

void TSvXMLParser::FlushOutput() {
  if (outputSize_ == 0) return;
  const std::size_t count = outputSize_;
  outputSize_ = 0;  // text that fails to reach the codec is not sent again
  WritingCodec()->WriteChars(outputBlock_.get(), count);
}

std::u16string TSvXMLParser::TextSince(std::size_t mark) {
  // Text from `mark` to the current position with line ends normalized; pos_ is clamped to the end
  // of the buffer.
  std::u16string out;
  AppendNormalized(out, mark, std::min(pos_, buffer_.size()), false);
  return out;
}

void TSvXMLParser::AppendNormalized(std::u16string& out, std::size_t begin, std::size_t end, bool attribute) {
  const char16_t* p = buffer_.data();
  // Outside attributes CR LF and lone CR become LF, e.g. "a\r\nb\rc" gives "a\nb\nc"; runs without
  // CR are appended whole.
  if (!attribute) {
    std::size_t i = begin;
    while (i < end) {
      std::size_t j = i;
      while (j < end && p[j] != u'\r') ++j;
      out.append(p + i, j - i);
      if (j == end) break;
      out.push_back(u'\n');
      ++j;
      if (j < end && p[j] == u'\n') ++j;
      i = j;
    }
    return;
  }
  // In attribute values every CR LF, CR, LF and tab becomes one space, e.g. "a\tb\r\nc" gives "a b
  // c".
  out.reserve(out.size() + (end - begin));
  for (std::size_t i = begin; i < end; ++i) {
    const char16_t c = p[i];
    if (c == u'\r') {
      out.push_back(u' ');
      if (i + 1 < end && p[i + 1] == u'\n') ++i;
    } else if (c == u'\n' || c == u'\t') {
      out.push_back(u' ');
    } else {
      out.push_back(c);
    }
  }
}

void TSvXMLParser::CountExpansion(std::size_t length) {
  // expanded_ belongs to the document, so the budget covers every reference read into it.
  doc_.expanded_ += length;
  if (doc_.expanded_ > expansionLimit_) Error("TSvXMLDOMDocument: entity expansion limit exceeded");
}

// ---------------------------------------------------------------------------
// The XML declaration.

// Strict mode: the declared encoding is one we read, and the one a
// byte-order mark already named.
void TSvXMLParser::CheckDeclaredEncoding(const std::u16string& name) {
  // FindCharset takes the UTF-8 form of the name; an unknown name fails even when no byte-order
  // mark was seen.
  const CharsetConverter* declared = FindCharset(Narrow(name));
  if (declared == nullptr) Error("ParseStartUp: unknown encoding [" + Narrow(name) + "]");
  // Without a byte-order mark any known encoding is accepted; with one, the declaration must name
  // the same converter.
  if (mark_ == nullptr || declared == mark_) return;
  const std::u16string lower = LowerAscii(name);
  if (mark_->IsUTF16() && (lower == u"utf-16" || lower == u"utf16")) return;  // no byte order named
  Error("ParseStartUp: encoding [" + Narrow(name) + "] differs from the byte-order mark");
}

void TSvXMLParser::SwitchCodec(const std::u16string& name) {
  // String input was decoded before parsing, and a document without a codec has nothing to switch.
  if (fromString_ || doc_.codec_ == nullptr) return;
  if (strict_) CheckDeclaredEncoding(name);
  TSvXMLCodec& current = *doc_.codec_;
  std::unique_ptr<TSvXMLCodec> next;
  // Names compare with ASCII case folded, so "UTF-8" and "utf8" both match below.
  const std::u16string lower = LowerAscii(name);
  // UTF-8 read as UTF-8 so far, declared as UTF-8: the codec reading it goes on.
  if ((lower == u"utf-8" || lower == u"utf8") && dynamic_cast<TSvXMLUTF8Codec*>(&current) != nullptr) return;
  if ((lower == u"utf-16" || lower == u"utf16") && current.Converter() != nullptr && current.Converter()->IsUTF16()) {
    // "UTF-16" names no byte order: keep the one that was detected.
    next = std::make_unique<TSvXMLUnicodeCodec>(nullptr, current.Converter()->IsBigEndian());
  } else {
    // Any other name gets a codec made from the name.
    next = CreateCodecByName(name);
  }
  // The new codec continues the stream where the old one stopped; only the characters already read
  // one at a time were decoded by the old one.
  TransferStream(current, *next);
  doc_.codec_ = std::move(next);
}

void TSvXMLParser::ParseStartUp() {
  // The declaration fields are cleared first, so a document without a declaration reports none.
  doc_.version_.clear();
  doc_.encoding_.clear();
  doc_.standalone_ = XmlStandalone::Unset;
  // "<?xml" followed by a space opens the declaration; "<?xml-stylesheet" is a PI.
  if (!Match(u"<?xml", true) || !HaveChar(pos_ + 5) || !IsXMLSpace(buffer_[pos_ + 5])) return;
  Match(u"<?xml");
  // Reads "=" and a quoted value of characters in `classes`; encoding names must start with an
  // ASCII letter, and the closing quote must match the opening one.
  auto readQuoted = [&](std::uint8_t classes, bool letterFirst) {
    SkipSpaces();
    if (!Match(u"=")) Error("ParseStartUp: \"=\" expected");
    SkipSpaces();
    const char16_t quote = Current();
    if (IsEOF() || !IsQuote(quote)) Error("ParseStartUp: quote expected");
    NextChar();
    if (letterFirst) {
      const char16_t c = Current();
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) Error("ParseStartUp: expected letter (A-Z,a-z)");
    }
    std::u16string value = ReadWhile(classes);
    Expect(std::u16string_view(&quote, 1));
    return value;
  };
  SkipSpaces();
  Expect(u"version");
  doc_.version_ = readQuoted(xccVersion, false);
  // Strict mode accepts only versions of the form "1." and digits.
  if (strict_ && !IsVersion10(doc_.version_)) Error("ParseStartUp: unsupported version [" + Narrow(doc_.version_) + "]");
  // spaced records whether space came before the next pseudo-attribute, as one is required between
  // them.
  bool spaced = SkipSpaces();
  if (Match(u"encoding")) {
    if (strict_ && !spaced) Error("ParseStartUp: space expected before \"encoding\"");
    doc_.encoding_ = readQuoted(xccEncodingName, true);
    // The codec switches as soon as the encoding is read, while the parser still reads a character
    // at a time and before EnterBulk decodes the rest.
    SwitchCodec(doc_.encoding_);
    spaced = SkipSpaces();
  }
  if (Match(u"standalone")) {
    if (strict_ && !spaced) Error("ParseStartUp: space expected before \"standalone\"");
    SkipSpaces();
    if (!Match(u"=")) Error("ParseStartUp: \"=\" expected");
    SkipSpaces();
    const char16_t quote = Current();
    if (!IsEOF() && IsQuote(quote)) {
      NextChar();
      const std::u16string q(1, quote);
      // The value must be exactly yes or no followed by the same quote; appending q checks the
      // closing quote as well.
      if (Match(u"yes" + q)) {
        doc_.standalone_ = XmlStandalone::Yes;
      } else if (Match(u"no" + q)) {
        doc_.standalone_ = XmlStandalone::No;
      } else {
        const std::string n = Narrow(q);
        Error(n + "yes" + n + " or " + n + "no" + n + " expected");
      }
    }
    SkipSpaces();
  }
  Expect(u"?>");
}

// ---------------------------------------------------------------------------
// The document.

bool TSvXMLParser::ReadDocument(XmlLoadOptions options) {
  // The declaration is read in the slow phase so the codec can still switch; only then is the rest
  // decoded in bulk.
  ParseStartUp();
  EnterBulk();
  bool rooted = false;  // an element was read
  for (;;) {
    SkipSpaces();
    if (IsEOF()) {
      // A decoding error that cut the input short is reported before any check on what was read.
      if (!pendingError_.empty()) throw ESvXMLEncodingError(pendingError_);
      // Input with nothing to write back (only white space) is as empty as no input.
      if (doc_.FirstChild() == nullptr && doc_.doctype_ == nullptr && doc_.version_.empty())
        Error("TSvXMLDOMDocument: element expected");
      // Lenient mode accepts a document of only comments, processing instructions, a DTD or a
      // declaration; strict mode needs an element.
      if (strict_ && !rooted) Error("TSvXMLDOMDocument: no root element");
      return true;
    }
    if (Match(u"<!DOCTYPE", true)) {
      // No document the system signs carries one, and verifiers differ on
      // what its subset does (entities, default attributes) and on what an
      // external identifier names: a strict load reads none.
      if (strict_) Error("TSvXMLDOMDocument: a document type declaration is not allowed");
      // Lenient mode reads one DTD, but a second one fails.
      if (doc_.doctype_ != nullptr) Error("TSvXMLDOMDocument: duplicate DTD");
      doc_.doctype_ = NewNode<TSvXMLDOMDocumentType>(&doc_);
      // The DTD is not a child; documentPosition_ records how many children came before it, so its
      // place among them is kept.
      doc_.doctype_->documentPosition_ = doc_.ChildCount();
      if (!doc_.doctype_->ReadNode(options, false)) Error("TSvXMLDOMDocument: DTD parsing error");
      continue;
    }
    TSvXMLDOMNode* node = nullptr;
    // Match is a lookahead here; the node's ReadNode starts at the same position.
    if (Match(u"<?", true)) {
      node = doc_.AdoptChild(NewNode<TSvXMLDOMProcessingInstruction>(&doc_));
    } else if (Match(u"<!--", true)) {
      node = doc_.AdoptChild(NewNode<TSvXMLDOMComment>(&doc_));
    } else if (Current() == u'<') {
      // Lenient mode lets a document hold several top-level elements.
      if (strict_ && rooted) Error("TSvXMLDOMDocument: a second root element");
      node = doc_.AdoptChild(NewNode<TSvXMLDOMElement>(&doc_));
      rooted = true;
    } else {
      // Error throws, so node is set on every path that reaches ReadNode.
      Error("TSvXMLDOMDocument: element expected");
    }
    if (!node->ReadNode(options, false)) Error("TSvXMLDOMDocument: parsing error");
  }
}

// ---------------------------------------------------------------------------
// Elements and attributes.

// Names are looked up as written, in a table of their own: a hash over the
// characters, then one comparison. Attribute names are kept apart from
// element names, since "xmlns" means a declaration only on an attribute.
const XmlName* TSvXMLParser::InternQName(std::size_t begin, std::size_t end, bool attribute) {
  // The table is keyed by the characters as written, before the colon is looked at, so each
  // distinct spelling is split and resolved once per parser.
  const char16_t* text = buffer_.data() + begin;
  const std::size_t length = end - begin;
  // Four characters per step; the tail is padded with zeros.
  std::uint64_t hash = (attribute ? 0x9E3779B97F4A7C15ull : 0xCBF29CE484222325ull) ^ length;
  std::size_t k = 0;
  for (; k + 4 <= length; k += 4) {
    std::uint64_t word;
    std::memcpy(&word, text + k, sizeof word);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  // The last one to three units are copied into a zeroed word, so the tail hashes as if padded
  // with zeros.
  if (k < length) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + k, (length - k) * sizeof(char16_t));
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  hash |= 1;  // 0 marks a free slot
  // The table starts at 256 slots and always has a power-of-two size, so `& mask` picks a slot.
  if (nameSlots_.empty()) nameSlots_.resize(256);
  std::size_t mask = nameSlots_.size() - 1;
  // Linear probing: an empty slot ends the search; a slot with the same hash, kind, length and
  // characters holds the name.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const NameSlot& slot = nameSlots_[i];
    if (slot.hash == 0) break;
    if (slot.hash == hash && slot.attribute == attribute && slot.written->size() == length &&
        std::char_traits<char16_t>::compare(slot.written->data(), text, length) == 0)
      return slot.name;
  }
  const std::u16string_view written(text, length);
  XmlNameTable& names = doc_.names_;
  // entry.written keeps the interned spelling for later probes to compare; name is filled in
  // below.
  NameSlot entry{hash, attribute, names.Intern(written), nullptr};
  if (attribute && written == u"xmlns") {
    // The default declaration: prefix xmlns, no local name, qualified name "xmlns:".
    entry.name = names.Name(names.Intern(u"xmlns:"), xmlns_, XmlNameTable::Empty());
  } else {
    // Split at the colon: "ds:Signature" gets prefix "ds" and local name "Signature"; without a
    // colon the prefix is empty and the local name is the whole name.
    const std::size_t colon = written.find(u':');
    if (colon == std::u16string_view::npos)
      entry.name = names.Name(entry.written, XmlNameTable::Empty(), entry.written);
    else
      entry.name = names.Name(entry.written, names.Intern(written.substr(0, colon)), names.Intern(written.substr(colon + 1)));
  }
  // The table doubles before it would be more than half full, e.g. 256 slots grow when the 129th
  // name arrives, so probing always meets an empty slot.
  if (2 * (nameCount_ + 1) > nameSlots_.size()) {
    std::vector<NameSlot> grown(nameSlots_.size() * 2);
    mask = grown.size() - 1;
    // Old entries are reinserted by their stored hash into the doubled table.
    for (const NameSlot& old : nameSlots_) {
      if (old.hash == 0) continue;
      std::size_t i = old.hash & mask;
      while (grown[i].hash != 0) i = (i + 1) & mask;
      grown[i] = old;
    }
    nameSlots_.swap(grown);
  }
  std::size_t i = hash & mask;
  while (nameSlots_[i].hash != 0) i = (i + 1) & mask;
  nameSlots_[i] = entry;
  ++nameCount_;
  return nameSlots_[i].name;
}

const std::u16string* TSvXMLParser::Lookup(const std::u16string* prefix) const {
  // The innermost bindings are searched first, so a nearer declaration hides an outer one of the
  // same prefix; prefixes compare by interned pointer, and the default namespace is bound under
  // the empty prefix.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->prefix == prefix) return it->uri;
  // The xml prefix is bound without a declaration; any other unbound prefix, or an unprefixed name
  // with no default declaration, gets the empty namespace.
  if (*prefix == u"xml") return doc_.names_.Intern(kXMLNamespaceURI);
  return XmlNameTable::Empty();
}

bool TSvXMLParser::ReadAttribute(TSvXMLDOMAttr& attr, XmlLoadOptions options) {
  // Works directly on the bulk buffer; returns false without consuming anything when no name
  // starts at pos_.
  const std::size_t start = pos_;
  const std::size_t e = ScanName(pos_);
  if (e == pos_) return false;
  if (strict_) CheckQualifiedName(pos_, e, "TSvXMLDOMAttr");
  attr.name_ = InternQName(pos_, e, true);
  attr.sourceStart_ = ByteAt(start);
  pos_ = e;
  const std::size_t size = buffer_.size();
  while (pos_ < size && IsXMLSpace(buffer_[pos_])) ++pos_;
  // A missing '=' at end of input goes through EndOfInput, so a pending decoding error is reported
  // instead.
  if (pos_ >= size) EndOfInput("TSvXMLDOMAttr: missing '='");
  if (buffer_[pos_] != u'=') Error("TSvXMLDOMAttr: missing '='");
  ++pos_;
  while (pos_ < size && IsXMLSpace(buffer_[pos_])) ++pos_;
  if (pos_ >= size) EndOfInput("TSvXMLDOMAttr: quotes expected");
  const char16_t quote = buffer_[pos_];
  if (!IsQuote(quote)) Error("TSvXMLDOMAttr: quotes expected");
  // The quote is kept on the attribute; ReadTextRun uses it to find the end of the value when the
  // text is reloaded.
  attr.quote_ = quote;
  ++pos_;
  const char16_t* p = buffer_.data();
  for (;;) {
    if (pos_ >= size) EndOfInput("TSvXMLDOMAttr: unexpected end of input in attribute value");
    const char16_t c = p[pos_];
    if (c == quote) {
      ++pos_;
      break;
    }
    if (c == u'&') {
      // A reference becomes a child of the attribute, between the text runs around it.
      auto ref = NewNode<TSvXMLDOMEntityReference>(&doc_);
      TSvXMLDOMEntityReference* raw = ref.get();
      attr.AdoptChild(std::move(ref));
      ReadReference(*raw);
      continue;
    }
    // Scans to the closing quote or the next reference; plain means no unit below U+0020, so the
    // text can be copied without turning tabs and line ends into spaces.
    std::size_t i = pos_;
    bool plain = true;
    while (i < size) {
      const char16_t d = p[i];
      if (d == quote || d == u'&') break;
      if (d < 0x20) plain = false;
      if (d == u'<' && strict_) {
        pos_ = i;
        Error("TSvXMLDOMAttr: '<' in attribute value");
      }
      ++i;
    }
    auto text = NewNode<TSvXMLDOMText>(&doc_);
    text->SetFromSource(true);
    const std::int64_t textStart = ByteAt(pos_);
    // Without xloText only the byte span is kept and the value stays unloaded, to be read again
    // from the source.
    if ((options & xloText) != 0) {
      if (plain)
        text->OwnValue().assign(p + pos_, i - pos_);
      else
        AppendNormalized(text->OwnValue(), pos_, i, true);
    } else {
      text->loaded_ = false;
    }
    text->SetSourceSpan(textStart, ByteAt(i));
    attr.AdoptChild(std::move(text));
    pos_ = i;
  }
  // The span runs from the name to just after the closing quote; the space skipped afterwards is
  // outside it.
  attr.SetSourceSpan(attr.sourceStart_, ByteAt(pos_));
  while (pos_ < size && IsXMLSpace(buffer_[pos_])) ++pos_;
  return true;
}

bool TSvXMLParser::ReadStartTag(TSvXMLDOMElement& el, bool& empty) {
  // Reads '<', the name and attributes up to '>' or "/>", setting `empty` for the latter; this
  // element's declarations are pushed onto bindings_, which the caller trims when the element
  // ends.
  const std::size_t start = pos_;
  ++pos_;  // "<"
  const std::size_t e = ScanName(pos_);
  if (e == pos_) return false;
  if (strict_) CheckQualifiedName(pos_, e, "TSvXMLDOMElement");
  el.name_ = InternQName(pos_, e, false);
  el.sourceStart_ = ByteAt(start);
  pos_ = e;
  auto& items = el.attributes_.items_;
  const std::size_t size = buffer_.size();
  // (prefix, local name) pairs of the attributes read so far, to find repeats.
  NamePairs names;
  for (;;) {
    while (pos_ < size && IsXMLSpace(buffer_[pos_])) ++pos_;
    if (pos_ >= size) EndOfInput("TSvXMLDOMElement: unexpected end of input in tag [" + Narrow(el.NodeName()) + "]");
    const char16_t c = buffer_[pos_];
    if (c == u'>') {
      ++pos_;
      empty = false;
      break;
    }
    // '/' ends the tag only when '>' follows; a lone '/' goes on to the name test.
    if (c == u'/' && pos_ + 1 < size && buffer_[pos_ + 1] == u'>') {
      pos_ += 2;
      empty = true;
      break;
    }
    if (!InCharClass(c, strict_ ? xccLetter : xccNameStart)) Error("TSvXMLDOMElement: name expected");
    // The name or the value before ends in a name character or a quote: a
    // space before this one means they were apart.
    if (strict_ && !IsXMLSpace(buffer_[pos_ - 1])) Error("TSvXMLDOMElement: space expected before an attribute");
    auto attr = NewNode<TSvXMLDOMAttr>(&doc_);
    if (!ReadAttribute(*attr, xloAll)) break;
    // A repeated name replaces the earlier attribute in its place.
    const long repeated = names.FindOrAdd({attr->name_->prefix, attr->name_->local}, static_cast<long>(items.size()));
    if (repeated < 0) {
      el.attributes_.Append(std::move(attr));
      continue;
    }
    if (strict_) Error("TSvXMLDOMElement: repeated attribute [" + Narrow(attr->NodeName()) + "]");
    auto& existing = items[static_cast<std::size_t>(repeated)];
    // The replacement takes over the earlier attribute's index and owning map, so the list keeps
    // its order and count.
    attr->index_ = existing->index_;
    attr->map_ = &el.attributes_;
    existing = std::move(attr);
  }
  // Bindings are pushed only after every attribute is read, so a declaration anywhere in the tag
  // applies to the element's own name and to all its attributes; xmlns="u" binds the empty prefix.
  for (const auto& a : items)
    if (a->name_->prefix == xmlns_) bindings_.push_back(Binding{a->name_->local, doc_.names_.Intern(a->GetNodeValue())});
  el.namespaceURI_ = Lookup(el.name_->prefix);
  // Unprefixed attributes get no namespace: the default declaration applies to element names only.
  for (const auto& a : items)
    if (a->name_->prefix != xmlns_ && !a->Prefix().empty()) a->namespaceURI_ = Lookup(a->name_->prefix);
  if (strict_) CheckNamespaces(el);
  // Tokenized attributes are collapsed only when a DTD was read and declared some.
  if (doc_.doctype_ != nullptr && !doc_.doctype_->tokenized_.empty()) NormalizeTokenized(el);
  // A non-empty element's span ends at its end tag, set in ReadEndTag.
  if (empty) el.SetSourceSpan(el.sourceStart_, ByteAt(pos_));
  return true;
}

void TSvXMLParser::NormalizeTokenized(TSvXMLDOMElement& el) {
  for (std::size_t i = 0; i < el.attributes_.Count(); ++i) {
    TSvXMLDOMAttr* a = el.attributes_.Item(i);
    if (!doc_.doctype_->IsTokenized(el.NodeName(), a->NodeName())) continue;
    const std::u16string value = a->GetNodeValue();
    // A raw control character (which only the lenient read lets through)
    // leaves the value as read: collapsed, it would be a value the writer
    // refuses, and the document would no longer save as it came.
    if (FindNonXMLChar(value) != std::u16string::npos) continue;
    // Runs of spaces collapse to one and leading and trailing spaces go, e.g. " a  b " gives "a
    // b"; only U+0020 counts as a space here.
    std::u16string collapsed;
    for (char16_t c : value) {
      if (c == u' ') {
        if (!collapsed.empty() && collapsed.back() != u' ') collapsed.push_back(u' ');
      } else {
        collapsed.push_back(c);
      }
    }
    if (!collapsed.empty() && collapsed.back() == u' ') collapsed.pop_back();
    // The value is set only when collapsing changed it.
    if (collapsed != value) a->SetNodeValue(collapsed);
  }
}

void TSvXMLParser::ReadEndTag(TSvXMLDOMElement& el) {
  // Called with pos_ on "</". E.g. with "a" open, "</a >" takes the fast path, while "</ab>" fails
  // it because a name character follows, and is then reported as a mismatch.
  pos_ += 2;  // "</"
  const std::size_t size = buffer_.size();
  const std::u16string& expected = el.NodeName();
  const std::size_t after = pos_ + expected.size();
  if (after < size && std::u16string_view(buffer_).substr(pos_, expected.size()) == expected &&
      !IsNameChar(buffer_[after])) {
    // The usual case: the name of the open element, and no more name after it.
    pos_ = after;
  } else {
    const std::size_t e = ScanName(pos_);
    if (e == pos_) Error("TSvXMLDOMElement: name expected");
    const std::u16string_view name(buffer_.data() + pos_, e - pos_);
    pos_ = e;
    if (name != expected)
      Error("TSvXMLDOMElement: closing tag name mismatch: [" + Narrow(expected) + "] vs [" + Narrow(name) + "]");
  }
  while (pos_ < size && IsXMLSpace(buffer_[pos_])) ++pos_;
  if (pos_ >= size) EndOfInput("TSvXMLDOMElement: unexpected end of input in tag [/" + Narrow(el.NodeName()) + "]");
  if (buffer_[pos_] != u'>') Error("TSvXMLDOMElement: \">\" expected");
  ++pos_;
  el.SetSourceSpan(el.sourceStart_, ByteAt(pos_));
}

bool TSvXMLParser::ReadElement(TSvXMLDOMElement& root, XmlLoadOptions options) {
  // Reads an element and all its content with an explicit stack instead of recursion, so depth
  // costs heap rather than call stack and is bounded by kMaxDepth; each frame keeps the size of
  // bindings_ from before its start tag, restored when the element closes.
  struct Frame {
    TSvXMLDOMElement* element;
    std::size_t bindings;
  };
  std::vector<Frame> open;
  std::size_t mark = bindings_.size();
  bool empty = false;
  if (!ReadStartTag(root, empty)) return false;
  // An empty root drops its declarations straight away.
  if (empty) {
    bindings_.resize(mark);
    return true;
  }
  open.push_back(Frame{&root, mark});
  const std::size_t size = buffer_.size();
  while (!open.empty()) {
    TSvXMLDOMElement& el = *open.back().element;
    // Running out of input with elements still open names the innermost one.
    if (pos_ >= size) EndOfInput("TSvXMLDOMElement: element [" + Narrow(el.NodeName()) + "] is not closed");
    // Read text is released each time the position passes the next step.
    if (pos_ >= nextRelease_) ReleaseReadText();
    const char16_t* p = buffer_.data();
    // Every branch below consumes at least one character or throws, so the loop always advances.
    const char16_t c = p[pos_];
    if (c == u'<') {
      const char16_t n = pos_ + 1 < size ? p[pos_ + 1] : char16_t{0};
      if (n == u'/') {
        ReadEndTag(el);
        bindings_.resize(open.back().bindings);
        open.pop_back();
        continue;
      }
      if (n == u'?') {
        auto pi = NewNode<TSvXMLDOMProcessingInstruction>(&doc_);
        auto* raw = pi.get();
        el.AdoptChild(std::move(pi));
        ReadProcessingInstruction(*raw);
        continue;
      }
      // Only CDATA sections and comments may start with "<!" inside an element; a DOCTYPE there is
      // an error.
      if (n == u'!') {
        TSvNodePtr<TSvXMLDOMCharacterData> node;
        if (Match(u"<![CDATA[", true))
          node = NewNode<TSvXMLDOMCDATASection>(&doc_);
        else if (Match(u"<!--", true))
          node = NewNode<TSvXMLDOMComment>(&doc_);
        else
          Error("TSvXMLDOMDocument: parsing error");
        auto* raw = node.get();
        el.AdoptChild(std::move(node));
        ReadCharacterData(*raw, options);
        continue;
      }
      if (open.size() >= kMaxDepth) Error("TSvXMLDOMElement: nesting deeper than 256 levels");
      auto child = NewNode<TSvXMLDOMElement>(&doc_);
      TSvXMLDOMElement* raw = child.get();
      el.AdoptChild(std::move(child));
      // mark is taken before the child's start tag pushes its declarations; an empty child drops
      // them at once.
      mark = bindings_.size();
      if (!ReadStartTag(*raw, empty)) Error("TSvXMLDOMDocument: parsing error");
      if (empty)
        bindings_.resize(mark);
      else
        open.push_back(Frame{raw, mark});
      continue;
    }
    if (c == u'&') {
      auto ref = NewNode<TSvXMLDOMEntityReference>(&doc_);
      auto* raw = ref.get();
      el.AdoptChild(std::move(ref));
      ReadReference(*raw);
      continue;
    }
    // A NUL unit stops the text scan without consuming it, so it is rejected here instead of
    // looping on it.
    if (c == 0) Error("TSvXMLDOMDocument: element expected");
    auto text = NewNode<TSvXMLDOMText>(&doc_);
    auto* raw = text.get();
    el.AdoptChild(std::move(text));
    ReadTextRun(*raw, options);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Character data, references and processing instructions.

void TSvXMLParser::ReadTextRun(TSvXMLDOMCharacterData& node, XmlLoadOptions options) {
  const std::size_t size = buffer_.size();
  const char16_t* p = buffer_.data();
  const std::size_t begin = pos_;
  std::size_t i = begin;
  bool cr = false;
  // Two callers: ReadElement for content, and a reload of an attribute's text, where the run ends
  // at the attribute's quote or a reference.
  const auto* owner = node.ParentNode();
  if (owner != nullptr && owner->NodeType() == XmlNodeType::Attribute) {
    // Reloading the text of an attribute value.
    const char16_t quote = static_cast<const TSvXMLDOMAttr*>(owner)->QuoteChar();
    while (i < size && p[i] != quote && p[i] != u'&') ++i;
    std::u16string& value = node.OwnValue();
    value.clear();
    AppendNormalized(value, begin, i, true);
  } else {
    bool blank = true;      // nothing but white space
    bool bracket = false;   // a "]" somewhere: only then can "]]>" be in the run
#if defined(__SSE2__)
    // Eight characters at a time up to the block that holds the end of the run.
    const __m128i lt = _mm_set1_epi16(u'<'), amp = _mm_set1_epi16(u'&'), zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi16(u' '), lf = _mm_set1_epi16(u'\n'), tab = _mm_set1_epi16(u'\t'),
                  ret = _mm_set1_epi16(u'\r'), close = _mm_set1_epi16(u']');
    // Each 16-bit compare sets both bytes of a lane, so movemask gives two bits per character and
    // ctz / 2 is the lane of the first stop. E.g. '<' in lane 3 gives ctz 6, before = 0x3F (lanes
    // 0 to 2), and i advances by 3.
    while (i + 8 <= size) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lt), _mm_cmpeq_epi16(v, amp)), _mm_cmpeq_epi16(v, zero))));
      const __m128i isReturn = _mm_cmpeq_epi16(v, ret);
      const unsigned returns = static_cast<unsigned>(_mm_movemask_epi8(isReturn));
      const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi16(v, space), _mm_cmpeq_epi16(v, lf)), _mm_or_si128(_mm_cmpeq_epi16(v, tab), isReturn))));
      // The bytes of the characters before the first stop (all sixteen when there is none).
      const unsigned before = stops == 0 ? 0xFFFFu : (1u << __builtin_ctz(stops)) - 1;
      // Flags are gathered only from characters before the stop, so a CR or bracket past it does
      // not count.
      if ((returns & before) != 0) cr = true;
      if ((~blanks & before) != 0) blank = false;
      if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, close))) & before) != 0) bracket = true;
      if (stops != 0) {
        i += static_cast<std::size_t>(__builtin_ctz(stops)) / 2;
        break;
      }
      i += 8;
    }
#endif
    // Scalar tail, and the whole scan without SSE2; after an SSE2 stop it ends at once on the same
    // character.
    while (i < size) {
      const char16_t c = p[i];
      if (c <= u' ') {
        if (c == 0) break;
        if (c == u'\r')
          cr = true;
        else if (c != u' ' && c != u'\n' && c != u'\t')
          blank = false;
      } else {
        // '<' (0x3C) and '&' (0x26) both lie below 0x3D, so most characters need one comparison.
        if (c < 0x3D && (c == u'<' || c == u'&')) break;
        if (c == u']') bracket = true;
        blank = false;
      }
      ++i;
    }
    // The search for "]]>" runs only when a ']' was seen.
    if (strict_ && bracket) {
      const std::size_t at = std::u16string_view(p + begin, i - begin).find(u"]]>");
      if (at != std::u16string_view::npos) {
        pos_ = begin + at;
        Error("TSvXMLDOMText: ']]>' in text");
      }
    }
    // Without xloText the value is left empty and unloaded; the span below lets it be read again.
    if ((options & xloText) == 0) {
      node.ClearValue();
      node.loaded_ = false;
    } else if (blank && node.Kind() == XmlCharacterDataKind::Text) {
      node.ShareValue(WhiteSpaceRun(begin, i, cr));
      node.loaded_ = true;
    } else {
      std::u16string& value = node.OwnValue();
      value.clear();
      // Text without CR is copied as it is; with CR it is normalized to LF.
      if (cr)
        AppendNormalized(value, begin, i, false);
      else
        value.assign(p + begin, i - begin);
      node.loaded_ = true;
    }
  }
  node.SetFromSource(true);
  // The span comes from the raw indexes, so it covers any CR dropped from the value.
  const std::int64_t startByte = ByteAt(begin);
  node.SetSourceSpan(startByte, ByteAt(i));
  pos_ = i;
}

const std::u16string* TSvXMLParser::WhiteSpaceRun(std::size_t begin, std::size_t end, bool cr) {
  const std::u16string_view run(buffer_.data() + begin, end - begin);
  // Most runs are a line end and the blanks that indent the next line; a
  // text joined from lines ends each with CR LF, which reads as that line
  // feed alone.
  const std::size_t lineEnd = cr && run.size() >= 2 && run[0] == u'\r' && run[1] == u'\n' ? 1 : 0;
  // A run qualifies for the per-length cache when it is LF or CR LF followed only by spaces and
  // shorter than kLineRuns. E.g. "\r\n    " and "\n    " both have length 5 and normalize to the
  // same text, so they share slot 5.
  const bool lineAndBlanks = (!cr || lineEnd != 0) && !run.empty() && run.size() - lineEnd < kLineRuns &&
                             run[lineEnd] == u'\n' &&
                             run.find_first_not_of(u' ', lineEnd + 1) == std::u16string_view::npos;
  const std::size_t length = run.size() - lineEnd;  // of the run as read
  // A cached run is returned without touching the name table.
  if (lineAndBlanks && lineRuns_[length] != nullptr) return lineRuns_[length];
  const std::u16string* interned;
  // Other runs go through the document's name table, so equal runs still share one string; with CR
  // the normalized form is interned.
  if (cr) {
    runScratch_.clear();
    AppendNormalized(runScratch_, begin, end, false);
    interned = doc_.names_.Intern(runScratch_);
  } else {
    interned = doc_.names_.Intern(run);
  }
  if (lineAndBlanks) lineRuns_[length] = interned;
  return interned;
}

void TSvXMLParser::ReadDelimited(TSvXMLDOMCharacterData& node, std::u16string_view open, std::u16string_view close,
                                 XmlLoadOptions option, XmlLoadOptions options, const char* signatureError,
                                 const char* unterminatedError) {
  // Shared by CDATA sections and comments: `option` is the load flag that decides whether the
  // content is kept, and the span covers the delimiters too.
  const std::size_t start = pos_;
  if (!Match(open)) Error(signatureError);
  const std::size_t at = Find(close, pos_);
  // An unclosed section moves pos_ to the end so the error is reported at the end of input.
  if (at == std::u16string::npos) {
    pos_ = buffer_.size();
    EndOfInput(unterminatedError);
  }
  // The comment check sees the raw content between the delimiters, before normalization.
  if (strict_ && node.Kind() == XmlCharacterDataKind::Comment) CheckComment(pos_, at);
  std::u16string& value = node.OwnValue();
  value.clear();
  if ((options & option) != 0) {
    AppendNormalized(value, pos_, at, false);
    node.loaded_ = true;
  } else {
    node.loaded_ = false;
  }
  node.SetFromSource(true);
  pos_ = at + close.size();
  HaveChar(pos_);
  const std::int64_t startByte = ByteAt(start);
  node.SetSourceSpan(startByte, ByteAt(pos_));
}

bool TSvXMLParser::ReadCharacterData(TSvXMLDOMCharacterData& node, XmlLoadOptions options) {
  switch (node.Kind()) {
    case XmlCharacterDataKind::Text:
      // Returns false, reading nothing, where no text run can start; the delimited kinds fail by
      // throwing instead.
      if (IsEOF() || Current() == u'<' || Current() == u'&' || Current() == 0) return false;
      ReadTextRun(node, options);
      return true;
    case XmlCharacterDataKind::CDATA:
      ReadDelimited(node, u"<![CDATA[", u"]]>", xloCDATA, options, "TSvXMLDOMCDATASection: invalid CDATA signature",
                    "TSvXMLDOMCDATASection: CDATA section is not closed");
      return true;
    case XmlCharacterDataKind::Comment:
      ReadDelimited(node, u"<!--", u"-->", xloComments, options, "TSvXMLDOMComment: invalid comment signature",
                    "TSvXMLDOMComment: comment is not closed");
      return true;
  }
  return false;
}

bool TSvXMLParser::ReadReference(TSvXMLDOMEntityReference& node) {
  const std::size_t start = pos_;
  // Uses the character-at-a-time methods, so it works in both phases.
  NextChar();  // "&"
  std::u16string value;
  if (Current() == u'#') {
    NextChar();
    if (Current() == u'x') {
      NextChar();
      // A hex reference is kept as '$' and its digits, e.g. "&#x41;" becomes "$41" while "&#65;"
      // becomes "65"; only a lower-case x starts hex.
      value.push_back(u'$');
      while (!IsEOF() && IsHexDigit(Current())) {
        value.push_back(Current());
        NextChar();
      }
    } else {
      while (!IsEOF() && Current() >= u'0' && Current() <= u'9') {
        value.push_back(Current());
        NextChar();
      }
    }
    // "&#;" and "&#x;" have no digits and fail here.
    if (value.empty() || value == u"$") Error("TSvXMLDOMElement: entity is empty");
    if (CharacterReferenceCodePoint(value) < 0)
      Error("TSvXMLDOMEntityReference: character reference out of range");
  } else {
    if (!ReadName(value)) {
      if (IsEOF()) EndOfInput("TSvXMLDOMElement: entity name expected");
      Error("TSvXMLDOMElement: entity name expected");
    }
    node.value_ = value;
    // Predefined names need no DTD; any other must be declared in it, and its replacement text
    // counts toward the expansion budget.
    if (!node.IsPredefined()) {
      const tRandomData* entity = doc_.doctype_ != nullptr ? doc_.doctype_->FindEntity(value) : nullptr;
      if (entity == nullptr) Error("TSvXMLDOMEntityReference: undeclared entity [" + Narrow(value) + "]");
      CountExpansion(entity->Value.size());
    }
  }
  // A reference without ';' fails here, after its digits or name.
  Expect(u";");
  node.value_ = std::move(value);
  node.name_ = FixedNodeName(XmlFixedName::ParsedNode);
  const std::int64_t startByte = ByteAt(start);
  node.SetSourceSpan(startByte, ByteAt(pos_));
  return true;
}

bool TSvXMLParser::ReadProcessingInstruction(TSvXMLDOMProcessingInstruction& node) {
  const std::size_t start = pos_;
  if (!Match(u"<?")) Error("TSvXMLDOMProcessingInstruction: invalid PI signature");
  const std::size_t at = Find(u"?>", pos_);
  if (at == std::u16string::npos) {
    pos_ = buffer_.size();
    EndOfInput("TSvXMLDOMProcessingInstruction: processing instruction is not closed");
  }
  // value_ holds the target and data together, with line ends normalized.
  if (strict_) CheckInstruction(pos_, at);
  node.value_.clear();
  AppendNormalized(node.value_, pos_, at, false);
  pos_ = at + 2;
  HaveChar(pos_);
  const std::u16string& v = node.value_;
  // The target "xml" itself, alone or followed by space, is the declaration and may appear only at
  // the start; strict mode also refuses other cases of it in CheckInstruction.
  if (v.size() >= 3 && v.compare(0, 3, u"xml") == 0 && (v.size() == 3 || IsXMLSpace(v[3])))
    Error("you can't use \"<?xml\" here");
  node.name_ = FixedNodeName(XmlFixedName::ParsedNode);
  node.classFlags_ |= TSvXMLDOMProcessingInstruction::kFromSource;
  const std::int64_t startByte = ByteAt(start);
  node.SetSourceSpan(startByte, ByteAt(pos_));
  return true;
}

// ---------------------------------------------------------------------------
// Strict mode.

// A qualified name: no colon, or one between two non-empty parts, the second
// starting as a name does.
void TSvXMLParser::CheckQualifiedName(std::size_t begin, std::size_t end, const char* className) {
  // E.g. "a:b" passes, while ":b", "a:", "a:b:c" and "a:1" fail; pos_ moves to the name's start
  // for the error position.
  const std::u16string_view name(buffer_.data() + begin, end - begin);
  const std::size_t colon = name.find(u':');
  if (colon == std::u16string_view::npos) return;
  if (colon == 0 || colon + 1 == name.size() || name.find(u':', colon + 1) != std::u16string_view::npos ||
      !InCharClass(name[colon + 1], xccLetter)) {
    pos_ = begin;
    Error(std::string(className) + ": invalid qualified name [" + Narrow(name) + "]");
  }
}

// Namespaces in XML: every prefix declared, the reserved prefixes and
// namespaces used only as they are meant, no prefix bound to no namespace,
// and no two attributes with the same namespace and local name.
void TSvXMLParser::CheckNamespaces(TSvXMLDOMElement& el) {
  const auto fail = [&](const std::string& what) { Error("TSvXMLDOMElement: " + what); };
  // Each declaration is checked for reserved prefixes and namespaces; other prefixed attributes
  // must be declared.
  if (el.name_->prefix == xmlns_) fail("the prefix xmlns names no element [" + Narrow(el.NodeName()) + "]");
  if (!el.Prefix().empty() && el.NamespaceURI().empty()) fail("undeclared prefix [" + Narrow(el.Prefix()) + "]");
  NamePairs expanded;
  for (const auto& a : el.attributes_.items_) {
    if (a->name_->prefix == xmlns_) {
      const std::u16string& prefix = a->LocalName();
      const std::u16string uri = a->GetNodeValue();
      if (prefix == u"xmlns") fail("the prefix xmlns cannot be declared");
      if ((prefix == u"xml") != (uri == kXMLNamespaceURI)) fail("the prefix xml and its namespace belong together");
      if (uri == kXMLNSNamespaceURI) fail("the xmlns namespace cannot be declared");
      if (!prefix.empty() && uri.empty()) fail("the prefix [" + Narrow(prefix) + "] is bound to no namespace");
      continue;
    }
    if (a->Prefix().empty()) continue;
    if (a->NamespaceURI().empty()) fail("undeclared prefix [" + Narrow(a->Prefix()) + "]");
    // Attributes compare by namespace and local name, so a:x and b:x clash when a and b are bound
    // to the same namespace; only a result of zero or more matters, not the index.
    if (expanded.FindOrAdd({a->namespaceURI_, a->name_->local}, 0) >= 0)
      fail("repeated attribute [" + Narrow(a->LocalName()) + "] in namespace [" + Narrow(a->NamespaceURI()) + "]");
  }
}

// No "--" inside a comment, and no "-" just before its end.
void TSvXMLParser::CheckComment(std::size_t begin, std::size_t end) {
  // E.g. "a--b" fails at its dashes, and "a-" fails because with the closing "-->" it would end in
  // "--->".
  const std::u16string_view content(buffer_.data() + begin, end - begin);
  const std::size_t dashes = content.find(u"--");
  if (dashes == std::u16string_view::npos && (content.empty() || content.back() != u'-')) return;
  pos_ = begin + (dashes != std::u16string_view::npos ? dashes : content.size() - 1);
  Error("TSvXMLDOMComment: '--' in comment");
}

// A target that is a name without a colon, other than any case of "xml",
// then the end or a space before the data.
void TSvXMLParser::CheckInstruction(std::size_t begin, std::size_t end) {
  // E.g. "<?pi data?>" passes, while "<?a:b?>", "<?XmL x?>" and a target followed directly by a
  // non-name, non-space character fail.
  const std::size_t e = std::min(ScanName(begin), end);
  const std::u16string_view target(buffer_.data() + begin, e - begin);
  if (target.empty() || (e < end && !IsXMLSpace(buffer_[e])) || target.find(u':') != std::u16string_view::npos) {
    pos_ = begin;
    Error("TSvXMLDOMProcessingInstruction: target expected");
  }
  if (LowerAscii(target) == u"xml") {
    pos_ = begin;
    Error("TSvXMLDOMProcessingInstruction: reserved target [" + Narrow(target) + "]");
  }
}

bool TSvXMLParser::Reload(TSvXMLDOMNode& node) {
  // Rereads one node from its recorded span with every load option, e.g. text skipped without
  // xloText; pos_ is put back afterwards, also when reading throws, so the parse in progress is
  // left as it was.
  if (!HasSource()) throw ESvXMLError("Failed to reload node data.");
  const std::size_t saved = pos_;
  pos_ = IndexOfByte(node.SourceStart());
  bool ok = false;
  try {
    ok = node.ReadNode(xloAll, true);
  } catch (...) {
    pos_ = saved;
    throw;
  }
  pos_ = saved;
  return ok;
}

}  // namespace sv
