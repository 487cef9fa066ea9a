#pragma once
// The growable arrays the whole program passes lists in.
//
// A DynArray is in one of three states, and callers tell them apart:
//   unallocated      - no storage at all. What every function that returns a list gives
//                      when it has no items, and what removing the last element leaves.
//                      The default state.
//   allocated, empty - storage for no element (upper bound -1). Only cutting an empty
//                      list string (SplitList) produces it; it counts as allocated.
//   filled           - elements 0 to UBound().
// IsAllocated() tells the first state from the other two; HasElements() tells the
// filled state from the other two. Reading an element of an unallocated or empty array
// is a programming error (asserted in test builds).
//
// DynGrid is the two-dimensional form: a grid of cells indexed (column, row), both from
// 0, either unallocated or Columns() x Rows() cells. Preset sheets and delimited files
// read as tables use it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kb {

template <typename T>
class DynArray {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = typename std::vector<T>::iterator;

    // Unallocated.
    DynArray() = default;
    // Filled with the given elements (allocated even when the list is empty).
    DynArray(std::initializer_list<T> items) : items_(std::vector<T>(items)) {}
    explicit DynArray(std::vector<T> items) : items_(std::move(items)) {}

    // Allocated with storage for no element: upper bound -1.
    static DynArray AllocatedEmpty() { return DynArray(std::vector<T>{}); }

    bool IsAllocated() const { return items_.has_value(); }
    bool HasElements() const { return items_ && !items_->empty(); }
    // Number of elements; 0 when unallocated or empty.
    int32_t Count() const { return items_ ? static_cast<int32_t>(items_->size()) : 0; }
    // Index of the last element; -1 when unallocated or empty.
    int32_t UBound() const { return Count() - 1; }

    decltype(auto) operator[](int32_t index) {
        assert(items_ && index >= 0 && index < Count());
        return (*items_)[static_cast<std::size_t>(index)];
    }
    decltype(auto) operator[](int32_t index) const {
        assert(items_ && index >= 0 && index < Count());
        return (*items_)[static_cast<std::size_t>(index)];
    }

    // Grows by one element (an unallocated array becomes a one-element array).
    void Append(T value) {
        if (!items_) items_.emplace();
        items_->push_back(std::move(value));
    }
    // Removes one element; removing the last one leaves the array unallocated.
    void RemoveAt(int32_t index) {
        assert(items_ && index >= 0 && index < Count());
        if (items_->size() <= 1) {
            items_.reset();
            return;
        }
        items_->erase(items_->begin() + index);
    }
    // Back to unallocated.
    void Erase() { items_.reset(); }
    // Storage for exactly `count` elements, existing ones kept, new ones default
    // (count 0 gives the allocated-empty state).
    void Resize(int32_t count) {
        if (!items_) items_.emplace();
        items_->resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    }

    // The elements (none when unallocated).
    const std::vector<T>& Items() const {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }
    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }
    iterator begin() { return items_ ? items_->begin() : iterator(); }
    iterator end() { return items_ ? items_->end() : iterator(); }

    friend bool operator==(const DynArray&, const DynArray&) = default;

private:
    std::optional<std::vector<T>> items_;
};

template <typename T>
class DynGrid {
public:
    // Unallocated.
    DynGrid() = default;
    // Allocated with columns x rows default cells.
    DynGrid(int32_t columns, int32_t rows) { Resize(columns, rows); }

    bool IsAllocated() const { return allocated_; }
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    // Upper bounds of the two dimensions; -1 when unallocated.
    int32_t UBoundColumn() const { return columns_ - 1; }
    int32_t UBoundRow() const { return rows_ - 1; }

    decltype(auto) operator()(int32_t column, int32_t row) {
        return cells_[Offset(column, row)];
    }
    decltype(auto) operator()(int32_t column, int32_t row) const {
        return cells_[Offset(column, row)];
    }

    // columns x rows cells; cells inside both the old and the new size keep their value.
    void Resize(int32_t columns, int32_t rows) {
        columns = columns < 0 ? 0 : columns;
        rows = rows < 0 ? 0 : rows;
        std::vector<T> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (int32_t r = 0; r < rows && r < rows_; ++r)
            for (int32_t c = 0; c < columns && c < columns_; ++c)
                cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(c)] = std::move(cells_[Offset(c, r)]);
        cells_ = std::move(cells);
        columns_ = columns;
        rows_ = rows;
        allocated_ = true;
    }
    // Back to unallocated.
    void Erase() { *this = DynGrid(); }

    friend bool operator==(const DynGrid&, const DynGrid&) = default;

private:
    std::size_t Offset(int32_t column, int32_t row) const {
        assert(allocated_ && column >= 0 && column < columns_ && row >= 0 && row < rows_);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    bool allocated_ = false;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<T> cells_;  // row by row
};

using StringArray = DynArray<std::u16string>;
using BooleanArray = DynArray<bool>;
using IntegerArray = DynArray<int16_t>;  // 16-bit
using LongArray = DynArray<int32_t>;     // 32-bit
using StringGrid = DynGrid<std::u16string>;

}  // namespace kb
