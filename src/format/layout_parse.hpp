// Parsing of column-notation layout texts, usable while compiling and at run
// time. TOLVEN_LAYOUT parses its literal while the project compiles, so a
// malformed layout fails the build; a layout text built at run time goes
// through the same parser and throws std::logic_error.
//
// Items are kept flat: a group "r( ... )" is followed by its own items and
// records the index after its last one. Literals refer to their text in the
// layout text.
//
// Blanks and tabs are not significant outside literals ("1 0X" is "10X";
// blanks between a closing and an opening quote join two literals into one
// holding a quote, as a doubled quote would).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/capacity.hpp"

namespace tolven {

enum class ItemKind : std::uint8_t {
  kLiteral,   // 'text' (repeat copies)
  kSkip,      // nX
  kSlash,     // r/
  kOpen,      // $
  kColon,     // :
  kScale,     // kP
  kInteger,   // Iw, Iw.m
  kFixed,     // Fw.d
  kExponent,  // Ew.d
  kGeneral,   // Gw.d
  kLogical,   // Lw
  kText,      // A, Aw
  kGroup,     // r( ... )
};

constexpr bool IsData(ItemKind kind) {
  switch (kind) {
    case ItemKind::kInteger:
    case ItemKind::kFixed:
    case ItemKind::kExponent:
    case ItemKind::kGeneral:
    case ItemKind::kLogical:
    case ItemKind::kText:
      return true;
    default:
      return false;
  }
}

struct LayoutItem {
  ItemKind kind = ItemKind::kLiteral;
  bool has_digits = false;  // Iw.m given; Aw given (width)
  bool doubled = false;     // literal: holds a doubled quote to be written once
  char quote = '\'';        // literal: its quote character
  std::int32_t repeat = 1;
  std::int32_t width = 0;   // w; n of nX; k of kP
  std::int32_t digits = 0;  // d; m of Iw.m
  std::uint32_t begin = 0;  // literal: start of its text in the layout text
  std::uint32_t size = 0;   // literal: length of its text as written
  std::uint32_t end = 0;    // group: index after its last item

  friend constexpr bool operator==(const LayoutItem&, const LayoutItem&) = default;
};

// Reached while compiling when a layout is malformed: it is not a constant
// expression, so the build fails here, and the compiler shows the fault (the
// argument) and the layout text in the expansion that led to it.
// (Without a fault it returns, so that it is a valid constexpr function.)
constexpr void MalformedLayout(const char* fault) {
  if (fault != nullptr) throw std::logic_error(fault);
}

namespace layout_parse {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Items counted only (the first pass while compiling).
class CountSink {
 public:
  constexpr std::size_t Add(const LayoutItem&) { return n_++; }
  constexpr void SetEnd(std::size_t, std::size_t) {}
  constexpr std::size_t size() const { return n_; }

 private:
  std::size_t n_ = 0;
};

// Items kept in an array of the counted size (the second pass).
template <std::size_t N>
class ArraySink {
 public:
  constexpr std::size_t Add(const LayoutItem& item) {
    items_[n_] = item;
    return n_++;
  }
  constexpr void SetEnd(std::size_t group, std::size_t end) {
    items_[group].end = static_cast<std::uint32_t>(end);
  }
  constexpr std::size_t size() const { return n_; }
  constexpr const std::array<LayoutItem, N>& items() const { return items_; }

 private:
  std::array<LayoutItem, N> items_{};
  std::size_t n_ = 0;
};

// Items kept in a vector (layouts built at run time).
class VectorSink {
 public:
  explicit VectorSink(std::vector<LayoutItem>& items) : items_(items) {}
  std::size_t Add(const LayoutItem& item) {
    items_.push_back(item);
    return items_.size() - 1;
  }
  void SetEnd(std::size_t group, std::size_t end) { items_[group].end = static_cast<std::uint32_t>(end); }
  std::size_t size() const { return items_.size(); }
  const LayoutItem& item(std::size_t i) const { return items_[i]; }

 private:
  std::vector<LayoutItem>& items_;
};

template <class Sink>
class Parser {
 public:
  constexpr Parser(std::string_view text, Sink& sink) : s_(text), sink_(sink) {}

  constexpr void ParseAll() {
    std::size_t first = 0;
    while (first < s_.size() && IsBlank(s_[first])) ++first;
    std::size_t last = s_.size();
    while (last > first && IsBlank(s_[last - 1])) --last;
    std::size_t end = s_.size();
    if (first < last && s_[first] == '(' && MatchingClose(first) == last - 1) {
      pos_ = first + 1;
      end = last - 1;
    }
    ParseList(end);
    Skip();
    if (pos_ != end) Fail("unexpected character");
    CheckScaleFactors();
  }

 private:
  constexpr void Fail(const char* what) const {
    if (std::is_constant_evaluated()) {
      MalformedLayout(what);
    } else {
      throw std::logic_error("layout " + std::string(s_) + ": " + what + " at position " +
                             std::to_string(pos_));
    }
  }

  constexpr void Skip() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }

  // Index of the first character from i on that is not a blank.
  constexpr std::size_t Significant(std::size_t i) const {
    while (i < s_.size() && IsBlank(s_[i])) ++i;
    return i;
  }

  // Index of the ')' that closes the '(' at open, or npos.
  constexpr std::size_t MatchingClose(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < s_.size(); ++i) {
      const char c = s_[i];
      if (c == '\'' || c == '"') {
        for (++i; i < s_.size(); ++i) {
          if (s_[i] == c) {
            const std::size_t next = Significant(i + 1);
            if (next < s_.size() && s_[next] == c) {
              i = next;
            } else {
              break;
            }
          }
        }
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
  }

  constexpr bool AtDigit() {
    Skip();
    return pos_ < s_.size() && IsDigit(s_[pos_]);
  }

  constexpr int Number() {
    if (!AtDigit()) Fail("number expected");
    int value = 0;
    while (AtDigit()) {
      value = value * 10 + (s_[pos_] - '0');
      if (value > kMaxLayoutNumber) Fail("number too large");
      ++pos_;
    }
    return value;
  }

  // Skips blanks; true when the next character is c.
  constexpr bool At(char c) {
    Skip();
    return pos_ < s_.size() && s_[pos_] == c;
  }

  constexpr void ParseList(std::size_t end) {
    bool need_item = false;  // after a comma
    Skip();
    while (pos_ < end && s_[pos_] != ')') {
      ParseItem();
      need_item = false;
      Skip();
      if (pos_ < end && s_[pos_] == ',') {
        ++pos_;
        need_item = true;
      }
      Skip();
    }
    if (need_item) Fail("item expected after ','");
  }

  // One item: an optional sign and count, then what they apply to.
  constexpr void ParseItem() {
    Skip();
    const bool negative = ParseSign();
    const bool has_count = AtDigit();
    const int count = has_count ? Number() : 1;
    Skip();
    if (pos_ >= s_.size()) Fail("item expected");
    const char c = Upper(s_[pos_]);
    if (c == 'P') {
      AddScale(negative, has_count, count);
      return;
    }
    if (negative || (has_count && count == 0)) Fail("repeat count must be positive");
    if (c == '(') {
      ParseGroup(count);
    } else if (c == '\'' || c == '"') {
      ParseLiteral(count);
    } else {
      sink_.Add(ParseEditItem(c, has_count, count));
    }
  }

  // A sign in front of a scale factor; true for '-'.
  constexpr bool ParseSign() {
    if (s_[pos_] != '-' && s_[pos_] != '+') return false;
    const bool negative = s_[pos_] == '-';
    ++pos_;
    if (!AtDigit()) Fail("number expected after sign");
    return negative;
  }

  // kP, at the 'P'.
  constexpr void AddScale(bool negative, bool has_count, int count) {
    if (!has_count) Fail("scale factor needs a number");
    ++pos_;
    LayoutItem item;
    item.kind = ItemKind::kScale;
    item.width = negative ? -count : count;
    sink_.Add(item);
  }

  // r( ... ), at the '(': the group, then its items.
  constexpr void ParseGroup(int repeat) {
    const std::size_t close = MatchingClose(pos_);
    if (close == std::string_view::npos) Fail("unbalanced '('");
    ++pos_;
    LayoutItem item;
    item.kind = ItemKind::kGroup;
    item.repeat = repeat;
    const std::size_t group = sink_.Add(item);
    ParseList(close);
    Skip();
    if (pos_ != close) Fail("unexpected character");
    ++pos_;
    sink_.SetEnd(group, sink_.size());
  }

  // A quoted literal, at its opening quote. A quote doubled (blanks may
  // stand between the two) stands for one quote.
  constexpr void ParseLiteral(int repeat) {
    const char quote = s_[pos_++];
    LayoutItem item;
    item.kind = ItemKind::kLiteral;
    item.repeat = repeat;
    item.quote = quote;
    item.begin = static_cast<std::uint32_t>(pos_);
    for (;; ++pos_) {
      if (pos_ >= s_.size()) Fail("unterminated literal");
      if (s_[pos_] != quote) continue;
      const std::size_t next = Significant(pos_ + 1);
      if (next >= s_.size() || s_[next] != quote) break;
      item.doubled = true;
      pos_ = next;
    }
    item.size = static_cast<std::uint32_t>(pos_ - item.begin);
    ++pos_;
    sink_.Add(item);
  }

  // The items named by a letter or sign (c, in upper case): X, /, $, :, I,
  // F, E, G, L and A.
  constexpr LayoutItem ParseEditItem(char c, bool has_count, int count) {
    LayoutItem item;
    item.repeat = count;
    switch (c) {
      case 'X':
        if (!has_count) Fail("X needs a count");
        ++pos_;
        item.kind = ItemKind::kSkip;
        item.width = count;
        item.repeat = 1;
        break;
      case '/':
        ++pos_;
        item.kind = ItemKind::kSlash;
        break;
      case '$':
      case ':':
        if (has_count) Fail("no count allowed here");
        ++pos_;
        item.kind = c == '$' ? ItemKind::kOpen : ItemKind::kColon;
        break;
      case 'I':
        ++pos_;
        ParseIntegerItem(item);
        break;
      case 'F':
      case 'E':
      case 'G':
        ++pos_;
        ParseRealItem(c, item);
        break;
      case 'L':
        ++pos_;
        item.kind = ItemKind::kLogical;
        item.width = PositiveWidth();
        break;
      case 'A':
        ++pos_;
        item.kind = ItemKind::kText;
        item.has_digits = AtDigit();
        if (item.has_digits) item.width = PositiveWidth();
        break;
      default:
        Fail("unknown or unsupported item");
    }
    return item;
  }

  // A field width that must not be zero.
  constexpr int PositiveWidth() {
    const int width = Number();
    if (width == 0) Fail("field width must be positive");
    return width;
  }

  // Iw or Iw.m, after the letter.
  constexpr void ParseIntegerItem(LayoutItem& item) {
    item.kind = ItemKind::kInteger;
    item.width = Number();
    if (At('.')) {
      ++pos_;
      item.digits = Number();
      item.has_digits = true;
    }
  }

  // Fw.d, Ew.d or Gw.d (letter c), after the letter. E and G need a width;
  // an exponent width (Ew.dEe) is not supported; G needs digits.
  constexpr void ParseRealItem(char c, LayoutItem& item) {
    item.kind = c == 'F' ? ItemKind::kFixed : (c == 'E' ? ItemKind::kExponent : ItemKind::kGeneral);
    item.width = Number();
    if (!At('.')) Fail("'.' and digit count expected");
    ++pos_;
    item.digits = Number();
    if (item.kind == ItemKind::kFixed) return;
    if (item.width == 0) Fail("field width must be positive");
    if (At('E') || At('e')) Fail("exponent width is not supported");
    if (item.kind == ItemKind::kGeneral && item.digits == 0) Fail("G needs a digit count");
  }

  // The scale factor in force at each F, E and G item, on every path the
  // writer can take (a repeated group starts again with the factor its
  // last pass left; reversion with the factor the end of the layout left),
  // must leave digits to write.
  constexpr void CheckScaleFactors() {
    if constexpr (std::is_same_v<Sink, CountSink>) {
      return;  // the items are checked when they are kept
    } else {
      int scale = 0;
      const std::size_t n = sink_.size();
      scale = WalkScale(0, n, scale);
      std::size_t reversion = 0;
      for (std::size_t i = 0; i < n; i = Item(i).kind == ItemKind::kGroup ? Item(i).end : i + 1) {
        if (Item(i).kind == ItemKind::kGroup) reversion = i;
      }
      for (int pass = 0; pass < 3; ++pass) scale = WalkScale(reversion, n, scale);
    }
  }

  constexpr const LayoutItem& Item(std::size_t i) const {
    if constexpr (std::is_same_v<Sink, VectorSink>) {
      return sink_.item(i);
    } else {
      return sink_.items()[i];
    }
  }

  constexpr int WalkScale(std::size_t from, std::size_t to, int scale) {
    for (std::size_t i = from; i < to; ++i) {
      const LayoutItem& item = Item(i);
      switch (item.kind) {
        case ItemKind::kGroup:
          scale = WalkScale(i + 1, item.end, scale);
          if (item.repeat > 1) scale = WalkScale(i + 1, item.end, scale);
          i = item.end - 1;
          break;
        case ItemKind::kScale:
          scale = item.width;
          break;
        case ItemKind::kFixed:
          if (item.digits + scale < 0) Fail("scale factor leaves no digits in an F item");
          break;
        case ItemKind::kExponent:
        case ItemKind::kGeneral:
          if (scale <= -item.digits || scale >= item.digits + 2)
            Fail("scale factor out of range for an E item");
          break;
        default:
          break;
      }
    }
    return scale;
  }

  std::string_view s_;
  Sink& sink_;
  std::size_t pos_ = 0;
};

// Number of items of a layout text; fails the build when it is malformed.
consteval std::size_t CountItems(std::string_view text) {
  CountSink sink;
  Parser<CountSink>(text, sink).ParseAll();
  return sink.size();
}

// The items of a layout text, parsed while compiling.
template <std::size_t N>
consteval std::array<LayoutItem, N> ParseItems(std::string_view text) {
  ArraySink<N> sink;
  Parser<ArraySink<N>>(text, sink).ParseAll();
  return sink.items();
}

// The items of a layout text parsed at run time; throws std::logic_error
// when it is malformed.
inline std::vector<LayoutItem> ParseAtRunTime(std::string_view text) {
  std::vector<LayoutItem> items;
  VectorSink sink(items);
  Parser<VectorSink>(text, sink).ParseAll();
  return items;
}

}  // namespace layout_parse
}  // namespace tolven
