#pragma once
// The bytes of a stored text that a handed-out string keeps: a buffer that
// only grows, refilled with one copy. Strings a search reuses from item to
// item take each new text without going to the heap or through the general
// string assignment.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>

namespace host {

class StoredBytes {
 public:
  void Assign(std::span<const unsigned char> bytes) {
    if (bytes.size() > capacity_) {
      capacity_ = std::max(bytes.size(), 2 * capacity_);
      data_ = std::make_unique_for_overwrite<unsigned char[]>(capacity_);
    }
    if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
    size_ = bytes.size();
  }

  std::span<const unsigned char> View() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<unsigned char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace host
