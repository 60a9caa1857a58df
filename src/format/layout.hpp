// Column-notation writer: every line of the report, the plot output file and
// the iteration monitoring file is produced by interpreting a layout text such
// as "(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)" against a list of values.
//
// A layout is parsed once (see TOLVEN_LAYOUT) and then applied any number of
// times. Output goes to a TextFile, which remembers whether the last write
// left its line open ("$").
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolven {

// One value handed to a layout item: integers for I, reals for F/E/G,
// texts for A, logicals for L.
using FieldValue = std::variant<std::int64_t, double, std::string_view, bool>;

// An integer for an I item: a count or code of any integer type taken as the
// 64-bit integer of a FieldValue (an int32_t alone would be ambiguous).
constexpr std::int64_t I(std::int64_t v) { return v; }

// A parsed layout. Construction parses the text; a malformed layout is a
// programming error and throws std::logic_error.
class Layout {
 public:
  explicit Layout(std::string_view text);
  ~Layout();
  Layout(Layout&&) noexcept;
  Layout& operator=(Layout&&) noexcept;
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Formats the values. Each element of the result is one finished line
  // (without line end). When the layout ends in '$' the last element is the
  // open line and *leaves_open is set. A value of the wrong kind, or values
  // left over for a layout without data items, throw std::logic_error; an
  // integer handed to an F, E or G item is converted to a real.
  std::vector<std::string> Format(std::span<const FieldValue> values, bool* leaves_open = nullptr) const;

  const std::string& text() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A parsed layout cached at its point of use, parsed on first use
// (thread-safe static initialisation). Usage:
//   out.Write(TOLVEN_LAYOUT("(6X,I2)"), {station});
#define TOLVEN_LAYOUT(text)                      \
  ([]() -> const ::tolven::Layout& {             \
    static const ::tolven::Layout layout_(text); \
    return layout_;                              \
  }())

// A sequential text file written line by line. Every Write starts a new line
// unless the previous Write left the line open with '$'.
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
  // Appends output to the given text, which must outlive the writing.
  void OpenInto(std::string& text);
  bool IsOpen() const { return file_ != nullptr || in_memory_; }
  // Ends an open line and closes the file, keeping what it holds. False when
  // something written since Open did not reach the file completely.
  bool Close();
  // Sticky from Open on: a short write, a failing flush or a failing close.
  bool write_failed() const { return write_failed_; }

  // Writes nothing while the file is not open.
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
  void Emit(std::string_view text);

  std::FILE* file_ = nullptr;
  bool in_memory_ = false;
  bool line_open_ = false;
  bool write_failed_ = false;
  std::string memory_;
  std::string* target_ = nullptr;  // in memory: where output goes (null: memory_)
};

// Formats a real for a free-format line (shortest text that reads back to
// the same double).
std::string FreeFormatReal(double value);

}  // namespace tolven
