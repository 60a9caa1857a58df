// Column-notation writer: every line of the report, the plot output file and
// the iteration monitoring file is produced by interpreting a layout text such
// as "(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)" against a list of values.
//
// A layout written in the source is checked and parsed while the project
// compiles (see TOLVEN_LAYOUT) and then applied any number of times. Output
// goes to a TextFile, which formats into its own buffer and remembers
// whether the last write left its line open ("$").
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/layout_parse.hpp"
#include "format/os_file.hpp"

namespace tolven {

// One value handed to a layout item: integers for I, reals for F/E/G,
// texts for A, logicals for L.
using FieldValue = std::variant<std::int64_t, double, std::string_view, bool>;

// An integer for an I item: a count or code of any integer type taken as the
// 64-bit integer of a FieldValue (an int32_t alone would be ambiguous).
constexpr std::int64_t I(std::int64_t v) { return v; }

// A parsed layout: its items and its text. A layout written in the source
// is parsed while compiling (TOLVEN_LAYOUT); one built at run time is parsed
// by the constructor from text, which throws std::logic_error when it is
// malformed.
class Layout {
 public:
  explicit Layout(std::string_view text);
  // A layout of items parsed while compiling (or assembled by the caller);
  // text and items must outlive it.
  constexpr Layout(std::string_view text, std::span<const LayoutItem> items) : text_(text), items_(items) {
    // Reversion restarts at the last group of the outermost list (with its
    // repeat count), or at the beginning when there is none.
    for (std::size_t i = 0; i < items.size(); i = items[i].kind == ItemKind::kGroup ? items[i].end : i + 1) {
      if (items[i].kind == ItemKind::kGroup) reversion_ = i;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!IsData(items[i].kind)) continue;
      has_data_ = true;
      if (i >= reversion_) reversion_has_data_ = true;
    }
  }
  ~Layout();
  Layout(Layout&&) noexcept;
  Layout& operator=(Layout&&) noexcept;
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Appends the formatted values to out: every finished line followed by a
  // line end; when the layout ends in '$' the last line is left open (no
  // line end) and the result is true. A value of the wrong kind, or values
  // left over for a layout without data items, throw std::logic_error (out
  // may then hold part of the text); an integer handed to an F, E or G item
  // is converted to a real.
  bool FormatInto(std::string& out, std::span<const FieldValue> values) const;

  // The same as separate lines (without line ends); the last element is the
  // open line when *leaves_open is set.
  std::vector<std::string> Format(std::span<const FieldValue> values, bool* leaves_open = nullptr) const;

  std::string_view text() const { return text_; }
  std::span<const LayoutItem> items() const { return items_; }

 private:
  struct Owned {
    std::string text;
    std::vector<LayoutItem> items;
  };
  static std::unique_ptr<Owned> Parse(std::string_view text);
  explicit Layout(std::unique_ptr<Owned> owned);

  std::string_view text_;
  std::span<const LayoutItem> items_;
  std::size_t reversion_ = 0;  // index where reversion restarts
  bool has_data_ = false;
  bool reversion_has_data_ = false;
  std::unique_ptr<Owned> owned_;  // text and items of a layout parsed at run time
};

// A layout checked and parsed while compiling, kept at its point of use:
// a malformed layout text fails the build. Usage:
//   out.Write(TOLVEN_LAYOUT("(6X,I2)"), {station});
#define TOLVEN_LAYOUT(text)                                                          \
  ([]() -> const ::tolven::Layout& {                                                 \
    static constexpr std::size_t count_ = ::tolven::layout_parse::CountItems(text);  \
    static constexpr auto items_ = ::tolven::layout_parse::ParseItems<count_>(text); \
    static const ::tolven::Layout layout_(text, items_);                             \
    return layout_;                                                                  \
  }())

// A sequential text file written line by line. Every Write starts a new line
// unless the previous Write left the line open with '$'. Lines are formatted
// straight into the file's buffer (a file on disk: written out in blocks of
// kFlushSize bytes and at Close) or into the text it writes to in memory.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens (creates or truncates) the file; returns false on failure.
  bool Open(const std::string& path);
  // Collects output in memory instead of a file (tests).
  void OpenInMemory();
  // Appends output to the given text, which must outlive the writing. A
  // text that would grow beyond `limit` bytes is cut after its last whole
  // line within the limit; nothing more is kept, and Close ends it with a
  // line saying so.
  void OpenInto(std::string& text, std::size_t limit = std::string::npos);
  bool IsOpen() const { return file_.is_open() || in_memory_; }
  // Ends an open line and closes the file, keeping what it holds. False when
  // something written since Open did not reach the file completely.
  bool Close();
  // Sticky from Open on: a short write, a failing flush or a failing close.
  bool write_failed() const { return write_failed_; }

  // Writes nothing while the file is not open (the values are still
  // checked against the layout). A write that throws leaves nothing.
  void Write(const Layout& layout, std::initializer_list<FieldValue> values = {});
  void Write(const Layout& layout, std::span<const FieldValue> values);

  // Free-format line: the values separated by blanks (integers plainly,
  // reals so that they read back exactly); no values gives a single blank.
  void WriteFree(std::initializer_list<FieldValue> values);
  void WriteFree(std::span<const FieldValue> values);

  // Raw text appended to the current line; EndRawLine ends it.
  void WriteRaw(std::string_view text);
  void EndRawLine();

  // In-memory content (tests).
  const std::string& contents() const { return memory_; }

 private:
  static constexpr std::size_t kFlushSize = std::size_t{1} << 16;

  // Where output goes: the buffer of a file on disk, the text in memory, or
  // (closed) a scratch text that is dropped.
  std::string& Sink() {
    if (file_.is_open()) return buffer_;
    if (in_memory_ && !cut_) return Text();
    scratch_.clear();
    return scratch_;
  }
  std::string& Text() { return target_ != nullptr ? *target_ : memory_; }
  // Cuts an in-memory text that went beyond its limit.
  void KeepWithinLimit();
  void Emit(std::string_view text);
  // Writes the buffer of a file on disk out once it holds kFlushSize bytes
  // (always when forced).
  void WriteOut(bool force = false);

  OsFile file_;
  bool in_memory_ = false;
  bool line_open_ = false;
  bool write_failed_ = false;
  std::string memory_;
  std::string* target_ = nullptr;          // in memory: where output goes (null: memory_)
  std::size_t limit_ = std::string::npos;  // in memory: the most bytes kept
  bool cut_ = false;                       // the text was cut at its limit
  std::string buffer_;                     // file on disk: text not yet written out
  std::string scratch_;                    // closed: the text of a checked write
};

// The number forms of the Fw.d (with kP: k), Ew.d and Iw items, appended to
// out exactly as the item in a layout writes them, for fields whose width
// and digits are chosen at run time. A scale factor that leaves no digits
// throws std::logic_error.
void AppendFixed(std::string& out, double value, int width, int digits, int scale = 0);
void AppendExponent(std::string& out, double value, int width, int digits, int scale = 0);
void AppendInteger(std::string& out, std::int64_t value, int width);
// AppendExponent without a scale factor, for a field whose text is read back:
// also gives the value that text reads as (the double nearest the decimal
// number written, as a correctly rounded reading of the text gives it), or
// none when the text is not a plain number [-][0].d...dE+ee or E-ee
// (infinity, not a number, asterisks or an exponent beyond 99). At most
// nine digits.
std::optional<double> AppendExponentRead(std::string& out, double value, int width, int digits);

// Formats a real for a free-format line (shortest text that reads back to
// the same double).
std::string FreeFormatReal(double value);
// The same appended to out.
void AppendFreeFormatReal(std::string& out, double value);

}  // namespace tolven
