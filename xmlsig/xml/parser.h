// The XML reader: a hand-written reader with one character of lookahead,
// tentative matches that step back, and collection of character runs.
//
// The XML declaration is read character by character through the document's
// codec, so that a declared encoding takes over from the next character on.
// The rest of the input is then decoded in large blocks into one buffer and
// scanned with tight loops. Byte positions (for error messages and the nodes'
// source positions) are derived from the decoded characters when needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/decoded_text.h"
#include "xmlsig/xml/dom_node.h"

namespace sv {

class CharsetConverter;
class TSvXMLCodec;
class TSvXMLDOMCharacterData;
class TSvXMLDOMEntityReference;
class TSvXMLDOMProcessingInstruction;

class TSvXMLParser {
public:
  static constexpr std::size_t kMaxDepth = 256;

  // With detect set, the document codec's stream is examined (DetectCodec),
  // the matching codec takes it over and the first character is read.
  TSvXMLParser(TSvXMLDOMDocument& document, bool normalizeLineEnds, std::u16string_view encodingName, bool detect);
  virtual ~TSvXMLParser();
  TSvXMLParser(const TSvXMLParser&) = delete;
  TSvXMLParser& operator=(const TSvXMLParser&) = delete;

  // Byte position of the next character to decode (just past the current one).
  virtual std::int64_t GetPosition();
  // Makes the character that starts at this byte position the current one.
  virtual void SetPosition(std::int64_t position);

  // Primitives.
  void NextChar();
  char16_t Current();  // 0 at the end of the input
  bool IsEOF();        // no current character
  bool Match(std::u16string_view text, bool lookahead = false);
  void Expect(std::u16string_view text);
  [[noreturn]] void Error(const std::string& message);
  bool SkipSpaces();
  bool ReadName(std::u16string& name);
  std::u16string ReadWhile(std::uint8_t classes);
  std::u16string ReadUntilClass(std::uint8_t classes);
  void SkipUntilClass(std::uint8_t classes);
  // Up to the terminator, which is consumed (with keep: the parser stands on
  // it). When the input ends first the parser returns to where it started,
  // the text holds everything up to the end and found is false.
  std::u16string ReadUntil(std::u16string_view terminator, bool keep = false, bool* found = nullptr);
  void SkipUntil(std::u16string_view terminator, bool* found = nullptr);
  // Written text is gathered in a block of its own and handed to the codec
  // when the block is full: most strings only take a copy.
  void WriteString(std::u16string_view text) {
    if (outputBlock_ != nullptr && text.size() <= kOutputBlock - outputSize_) {
      std::char_traits<char16_t>::copy(outputBlock_.get() + outputSize_, text.data(), text.size());
      outputSize_ += text.size();
    } else {
      WriteLong(text);
    }
  }

  TSvXMLCodec* OutputCodec() const { return output_; }
  // Written text is gathered and handed to the codec in blocks: switching the
  // codec, and FlushOutput, pass on what waits.
  void SetOutputCodec(TSvXMLCodec* codec) {
    FlushOutput();
    output_ = codec;
  }
  void FlushOutput();
  void RestoreOutputCodec(TSvXMLCodec* codec) {
    outputSize_ = 0;
    output_ = codec;
  }

  // Readers of the node classes.
  void ParseStartUp();
  bool ReadDocument(XmlLoadOptions options);
  bool ReadElement(TSvXMLDOMElement& element, XmlLoadOptions options);
  bool ReadAttribute(TSvXMLDOMAttr& attribute, XmlLoadOptions options);
  bool ReadCharacterData(TSvXMLDOMCharacterData& node, XmlLoadOptions options);
  bool ReadReference(TSvXMLDOMEntityReference& node);
  bool ReadProcessingInstruction(TSvXMLDOMProcessingInstruction& node);

  // Reloading: the text of a node read without its load option. A large
  // document's text is given back as the reader passes it, and then no
  // node reloads from it.
  bool HasSource() const { return !buffer_.empty() && buffer_.ReleasedBefore() == 0; }
  bool Reload(TSvXMLDOMNode& node);

  // Character positions inside the decoded input.
  std::size_t Mark() const { return pos_; }
  void Reset(std::size_t mark) { pos_ = mark; }
  std::int64_t ByteAt(std::size_t index);
  std::size_t IndexOfByte(std::int64_t byte);
  // The input from a mark to the current character, line ends normalized.
  std::u16string TextSince(std::size_t mark);
  // Raises the pending decoding error, if any, else the parse error.
  [[noreturn]] void EndOfInput(const std::string& message);

private:
  struct Binding {
    const std::u16string* prefix;
    const std::u16string* uri;
  };

  bool Fill(std::size_t index);  // makes the character at index available; false past the end
  bool HaveChar(std::size_t index) { return index < buffer_.size() || (slow_ && Fill(index)); }
  void EnterBulk();
  // Gives back the decoded text well behind the reader (and behind the byte
  // cursor, which counts from there): no reader goes back that far.
  void ReleaseReadText();
  // Sets utf8_, and sparse_ with wide_ when few characters are wider than one byte.
  void FindWideCharacters();
  void SwitchCodec(const std::u16string& name);
  const XmlName* InternQName(std::size_t begin, std::size_t end, bool attribute);
  std::size_t ScanName(std::size_t at);  // end of the name at `at` (== at when there is none)
  const std::u16string* Lookup(const std::u16string* prefix) const;
  bool ReadStartTag(TSvXMLDOMElement& element, bool& empty);
  void ReadEndTag(TSvXMLDOMElement& element);
  void ReadTextRun(TSvXMLDOMCharacterData& node, XmlLoadOptions options);
  // The document's one copy of the white space in [begin, end), line ends normalized.
  const std::u16string* WhiteSpaceRun(std::size_t begin, std::size_t end, bool cr);
  void ReadDelimited(TSvXMLDOMCharacterData& node, std::u16string_view open, std::u16string_view close,
                     XmlLoadOptions option, XmlLoadOptions options, const char* signatureError,
                     const char* unterminatedError);
  void AppendNormalized(std::u16string& out, std::size_t begin, std::size_t end, bool attribute);
  std::size_t Find(std::u16string_view terminator, std::size_t from);
  void CountExpansion(std::size_t length);
  void NormalizeTokenized(TSvXMLDOMElement& element);
  // Strict mode: the checks the lenient reader leaves out.
  void CheckCharacters();
  void CheckDeclaredEncoding(const std::u16string& name);
  void CheckNamespaces(TSvXMLDOMElement& element);
  void CheckQualifiedName(std::size_t begin, std::size_t end, const char* className);
  void CheckComment(std::size_t begin, std::size_t end);
  void CheckInstruction(std::size_t begin, std::size_t end);

  TSvXMLDOMDocument& doc_;
  const bool strict_;
  const CharsetConverter* mark_ = nullptr;  // the encoding a byte-order mark named
  DecodedText buffer_;
  std::size_t pos_ = 0;
  // Where the reader next gives back the text it has read past; never for
  // a text that is not large enough to have a mapping of its own.
  std::size_t nextRelease_ = static_cast<std::size_t>(-1);
  bool slow_ = true;
  bool fromString_ = false;
  std::string pendingError_;
  // Byte positions: explicit for the characters read one by one, derived for the bulk.
  std::vector<std::int64_t> slowBytes_;
  std::int64_t bulkByte_ = 0;
  std::size_t bulkStart_ = 0;
  int unitWidth_ = 1;
  bool utf8_ = false;
  std::size_t cursorIndex_ = 0;
  std::int64_t cursorByte_ = 0;
  // UTF-8 that is nearly all ASCII (the usual document): its wider characters,
  // each with the bytes beyond one that they and those before them take, so
  // that a byte position is found without going over the characters again.
  struct Wide {
    std::size_t index;
    std::int64_t extraThrough;
  };
  bool sparse_ = false;
  std::vector<Wide> wide_;
  std::size_t wideCursor_ = 0;  // wide_[0, wideCursor_) lie before the index last asked for
  std::int64_t SparseByteAt(std::size_t index) const;

  struct NameSlot {
    std::uint64_t hash = 0;  // 0: free
    bool attribute = false;
    const std::u16string* written = nullptr;  // the name as it stands in the input
    const XmlName* name = nullptr;
  };
  std::vector<NameSlot> nameSlots_;  // open addressing, a power of two in size
  // The runs of a line feed and n blanks met so far, by their length n + 1.
  static constexpr std::size_t kLineRuns = 64;
  const std::u16string* lineRuns_[kLineRuns] = {};
  std::u16string runScratch_;
  std::size_t nameCount_ = 0;
  const std::u16string* xmlns_;
  std::vector<Binding> bindings_;
  std::uint64_t expansionLimit_ = 0;
  TSvXMLCodec* output_ = nullptr;
  static constexpr std::size_t kOutputBlock = 16384;
  void WriteLong(std::u16string_view text);
  TSvXMLCodec* WritingCodec() const;  // "TSvXMLParser: no output codec" without one
  std::unique_ptr<char16_t[]> outputBlock_;
  std::size_t outputSize_ = 0;
};

// Sets a parser's output codec for the lifetime of the scope, then restores the previous one.
class XmlOutputScope {
public:
  XmlOutputScope(TSvXMLParser& parser, TSvXMLCodec& codec) : parser_(parser), previous_(parser.OutputCodec()) {
    parser.SetOutputCodec(&codec);
  }
  // The owner of the scope flushes what it wrote (FlushOutput) before it
  // takes the result; text still waiting here belongs to a failed write.
  ~XmlOutputScope() { parser_.RestoreOutputCodec(previous_); }
  XmlOutputScope(const XmlOutputScope&) = delete;
  XmlOutputScope& operator=(const XmlOutputScope&) = delete;

private:
  TSvXMLParser& parser_;
  TSvXMLCodec* previous_;
};

}  // namespace sv
