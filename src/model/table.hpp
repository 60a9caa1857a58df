// Checked tables of the working storage: a fixed index range First..Last
// (the capacity) with storage that grows, block by block, to the entries a
// problem touches.
//
// Every index in First..Last behaves as an entry of a zero-filled array:
// an entry never written reads as T{}; an index outside the range throws
// std::out_of_range (which ends the analysis with "DATA OUTSIDE THE WORKING
// STORAGE"), never reaches memory. Reading through a const table never
// allocates. Blocks are never moved once allocated, so a reference to an
// entry stays valid while other entries are added.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tolven {

template <typename T, int First, int Last>
class Table {
  static_assert(First <= Last, "empty table");

 public:
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  static constexpr std::size_t kCount = static_cast<std::size_t>(Last - First + 1);

  Table() = default;
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;
  Table(const Table& other) { CopyFrom(other); }
  Table& operator=(const Table& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~Table() = default;

  // Any integer type indexes a table; the check compares values, never a
  // narrowed copy.
  template <std::integral I>
  T& operator[](I index) {
    const std::size_t i = Index(index);
    T* block = blocks_[i / kBlock].get();
    if (block == nullptr) block = Allocate(i / kBlock);
    return block[i % kBlock];
  }
  template <std::integral I>
  const T& operator[](I index) const {
    const std::size_t i = Index(index);
    const T* block = blocks_[i / kBlock].get();
    return block == nullptr ? Zero() : block[i % kBlock];
  }

  // Sets entries from..to (clipped to the range) to value.
  void Fill(int from, int to, const T& value) {
    for (int i = from < First ? First : from; i <= to && i <= Last; ++i) (*this)[i] = value;
  }
  void FillAll(const T& value) { Fill(First, Last, value); }
  // Every entry back to T{}; the storage is released.
  void Clear() {
    for (auto& block : blocks_) block.reset();
  }

 private:
  // Entries per block: a power of two of about 4 KiB, and no more than the
  // table holds.
  static constexpr std::size_t kBlockTarget = std::bit_floor(sizeof(T) >= 4096 ? 1 : 4096 / sizeof(T));
  static constexpr std::size_t kBlock = kBlockTarget < kCount ? kBlockTarget : kCount;
  static constexpr std::size_t kBlocks = (kCount + kBlock - 1) / kBlock;

  template <std::integral I>
  static std::size_t Index(I index) {
    if (std::cmp_less(index, First) || std::cmp_greater(index, Last))
      throw std::out_of_range("index outside its table");
    return static_cast<std::size_t>(static_cast<long long>(index) - First);
  }
  static std::size_t BlockLength(std::size_t b) {
    const std::size_t start = b * kBlock;
    return kCount - start < kBlock ? kCount - start : kBlock;
  }
  static const T& Zero() {
    static const T zero{};
    return zero;
  }
  T* Allocate(std::size_t b) {
    blocks_[b] = std::make_unique<T[]>(BlockLength(b));
    return blocks_[b].get();
  }
  void CopyFrom(const Table& other) {
    for (std::size_t b = 0; b < kBlocks; ++b) {
      if (other.blocks_[b] == nullptr) {
        blocks_[b].reset();
        continue;
      }
      if (blocks_[b] == nullptr) Allocate(b);
      for (std::size_t i = 0; i < BlockLength(b); ++i) blocks_[b][i] = other.blocks_[b][i];
    }
  }

  std::array<std::unique_ptr<T[]>, kBlocks> blocks_{};
};

// A 1-based table of capacity N.
template <typename T, int N>
using Table1 = Table<T, 1, N>;

}  // namespace tolven
