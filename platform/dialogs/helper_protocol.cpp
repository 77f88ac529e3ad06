/*
 * Encodes and decodes what passes between the library and the dialog helper as a flat run of
 * length-prefixed fields: decimal length, ':', the bytes, ','. A request is the version field, the
 * kind, then that kind's fields. An answer is the version, "ok" or "cancel", the row and the check
 * flag. Writer only appends. Reader moves a cursor forward and, after any failed read, refuses
 * every later read, so decoders chain reads with && and end with AtEnd to reject trailing bytes.
 * Each encoder and its decoder must list fields in the same order.
 */
#include "platform/dialogs/helper_protocol.h"

#include <charconv>
#include <limits>

namespace mdfe::platform::helper_protocol {

namespace {

constexpr std::string_view kMessage = "message";
constexpr std::string_view kChooser = "chooser";
constexpr std::string_view kKinds[] = {"information", "warning", "error"};

class Writer {
public:
  // "abc" becomes "3:abc," and an empty text becomes "0:,".
  Writer& Field(std::string_view bytes) {
    out_ += std::to_string(bytes.size());
    out_.push_back(':');
    out_.append(bytes);
    out_.push_back(',');
    return *this;
  }
  // Numbers travel as decimal text in an ordinary field: -1 becomes "2:-1,".
  Writer& Number(long long value) { return Field(std::to_string(value)); }
  std::string Take() { return std::move(out_); }

private:
  std::string out_;
};

// Reads fields until one is missing or malformed; after that every read fails.
class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}

  bool Field(std::string_view& out) {
    if (failed_) return false;
    std::size_t length = 0;
    const char* begin = in_.data() + pos_;
    const char* end = in_.data() + in_.size();
    const auto [ptr, ec] = std::from_chars(begin, end, length);
    // The length must be decimal digits right at the cursor, followed by ':'. A sign, a blank, a
    // missing length or a value too large for size_t fails.
    if (ec != std::errc() || ptr == begin || *begin == '+' || ptr == end || *ptr != ':') return Fail();
    const std::size_t start = static_cast<std::size_t>(ptr - in_.data()) + 1;
    // Comparing the length with the bytes left, instead of adding it to start, keeps a huge length
    // from wrapping around. One more byte must remain for the ','. For example "5:ab," fails
    // because only 3 bytes follow ':'.
    if (length > in_.size() - start || in_.size() - start - length < 1 || in_[start + length] != ',')
      return Fail();
    out = in_.substr(start, length);
    pos_ = start + length + 1;
    return true;
  }
  bool Text(std::string& out) {
    std::string_view f;
    if (!Field(f)) return false;
    out.assign(f);
    return true;
  }
  bool Expect(std::string_view literal) {
    std::string_view f;
    // A field that reads but differs from the literal still marks the reader failed.
    return Field(f) && (f == literal || Fail());
  }
  bool Number(long long min, long long max, long long& value) {
    std::string_view f;
    if (!Field(f)) return false;
    const auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    // The whole field must be the number: "12x", an empty field or a value outside [min, max]
    // fails. For example, row "-2" fails DecodeAnswer's lower bound of -1.
    if (f.empty() || ec != std::errc() || ptr != f.data() + f.size() || value < min || value > max) return Fail();
    return true;
  }
  // A failed reader is never at its end, so a decoder's final AtEnd also catches any earlier
  // failure.
  bool AtEnd() const { return !failed_ && pos_ == in_.size(); }

private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  std::string_view in_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// Caps counts and row indexes so that they fit an int.
constexpr long long kMaxCount = std::numeric_limits<int>::max();

std::optional<MessageRequest> ReadMessage(Reader& r) {
  MessageRequest m;
  std::string_view kind;
  if (!r.Field(kind)) return std::nullopt;
  int index = 0;
  // Finds the kind by position, so kKinds must follow the order of the MessageKind enumerators;
  // EncodeRequest indexes it the same way.
  for (; index < 3 && kind != kKinds[index]; ++index) {
  }
  if (index == 3) return std::nullopt;
  m.kind = static_cast<MessageKind>(index);
  if (!(r.Text(m.caption) && r.Text(m.text))) return std::nullopt;
  return m;
}

std::optional<ChooserRequest> ReadChooser(Reader& r) {
  ChooserRequest c;
  if (!(r.Text(c.caption) && r.Text(c.pageCaption) && r.Text(c.okCaption) && r.Text(c.cancelCaption) &&
        r.Text(c.checkCaption) && r.Text(c.checkHint)))
    return std::nullopt;
  long long columns = 0, rows = 0;
  if (!r.Number(0, kMaxCount, columns)) return std::nullopt;
  // Counts are not trusted for allocation: containers grow as fields arrive.
  for (long long i = 0; i < columns; ++i) {
    ChooserColumn col;
    long long width = 0, widest = 0;
    // Widths are bounded to 0..100000 before the narrowing casts below.
    if (!(r.Text(col.caption) && r.Number(0, 100000, width) && r.Number(0, 100000, widest))) return std::nullopt;
    col.width = static_cast<int>(width);
    col.widest = static_cast<int>(widest);
    c.columns.push_back(std::move(col));
  }
  if (!r.Number(0, kMaxCount, rows)) return std::nullopt;
  // Each row carries its own cell count, so a row may have more or fewer cells than there are
  // columns.
  for (long long i = 0; i < rows; ++i) {
    long long cells = 0;
    if (!r.Number(0, kMaxCount, cells)) return std::nullopt;
    std::vector<std::string> row;
    for (long long k = 0; k < cells; ++k) {
      std::string cell;
      if (!r.Text(cell)) return std::nullopt;
      row.push_back(std::move(cell));
    }
    c.rows.push_back(std::move(row));
  }
  return c;
}

}  // namespace

std::string EncodeRequest(const Request& request) {
  Writer w;
  w.Field(kVersion);
  if (const auto* m = std::get_if<MessageRequest>(&request)) {
    // Warning, the enum's second value, is written as "warning".
    w.Field(kMessage).Field(kKinds[static_cast<int>(m->kind)]).Field(m->caption).Field(m->text);
    return w.Take();
  }
  const auto& c = std::get<ChooserRequest>(request);
  w.Field(kChooser).Field(c.caption).Field(c.pageCaption).Field(c.okCaption).Field(c.cancelCaption);
  w.Field(c.checkCaption).Field(c.checkHint).Number(static_cast<long long>(c.columns.size()));
  for (const ChooserColumn& col : c.columns) w.Field(col.caption).Number(col.width).Number(col.widest);
  w.Number(static_cast<long long>(c.rows.size()));
  for (const auto& row : c.rows) {
    w.Number(static_cast<long long>(row.size()));
    for (const std::string& cell : row) w.Field(cell);
  }
  return w.Take();
}

std::optional<Request> DecodeRequest(std::string_view bytes) {
  Reader r(bytes);
  std::string_view kind;
  if (!(r.Expect(kVersion) && r.Field(kind))) return std::nullopt;
  std::optional<Request> out;
  if (kind == kMessage) {
    if (auto m = ReadMessage(r)) out = std::move(*m);
  } else if (kind == kChooser) {
    if (auto c = ReadChooser(r)) out = std::move(*c);
  }
  // An unknown kind leaves out empty, and trailing bytes after a known kind fail AtEnd; both give
  // nullopt.
  if (!out || !r.AtEnd()) return std::nullopt;
  return out;
}

std::string EncodeAnswer(const ChooserAnswer& answer) {
  // The row is always sent, even on cancel: {ok false, row -1, checked false} gives the version,
  // "cancel", "-1" and "0".
  return Writer().Field(kVersion).Field(answer.ok ? "ok" : "cancel").Number(answer.row)
      .Field(answer.checked ? "1" : "0").Take();
}

std::optional<ChooserAnswer> DecodeAnswer(std::string_view bytes) {
  Reader r(bytes);
  ChooserAnswer a;
  std::string_view result, checked;
  long long row = 0;
  if (!(r.Expect(kVersion) && r.Field(result) && r.Number(-1, kMaxCount, row) && r.Field(checked) && r.AtEnd()))
    return std::nullopt;
  // Only these exact words are accepted, so "OK" or "true" rejects the whole answer.
  if ((result != "ok" && result != "cancel") || (checked != "0" && checked != "1")) return std::nullopt;
  a.ok = result == "ok";
  a.row = static_cast<int>(row);
  a.checked = checked == "1";
  return a;
}

}  // namespace mdfe::platform::helper_protocol
