// Value arrays and row sets: the values handed out, with the texts and bytes
// they point to.

#include "host/store/messages/message_store_internal.h"

namespace platform {

PropValueArray::PropValueArray() = default;
PropValueArray::PropValueArray(PropValueArray&&) noexcept = default;
PropValueArray& PropValueArray::operator=(PropValueArray&&) noexcept = default;
PropValueArray::~PropValueArray() = default;

uint32_t PropValueArray::Count() const { return state_ ? static_cast<uint32_t>(state_->values.Size()) : 0; }

std::span<const PropValue> PropValueArray::Values() const {
  return state_ ? state_->values.Values(0, state_->values.Size()) : std::span<const PropValue>();
}

RowSet::RowSet() = default;
RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;
RowSet::~RowSet() = default;

uint32_t RowSet::Count() const { return state_ ? static_cast<uint32_t>(state_->rows.size()) : 0; }

std::span<const PropValue> RowSet::Row(uint32_t index) const {
  if (!state_ || index >= state_->rows.size()) return {};
  const auto [first, count] = state_->rows[index];
  return state_->values.Values(first, count);
}

namespace message_store_internal {

bool OwnedValues::Add(const PropertyBag& bag, uint32_t tag) {
  const StoredValue* stored = bag.Find(tag);
  PropValue value;
  value.tag = tag;
  if (!stored) {
    value.tag = PropTag(PropId(tag), kPropTypeError);
    value.error = kMapiErrorNotFound;
  } else if (const auto* number = std::get_if<int32_t>(stored)) {
    value.longValue = *number;
  } else if (const auto* time = std::get_if<FileTime>(stored)) {
    value.fileTime = *time;
  } else if (const auto* text = std::get_if<std::u16string>(stored)) {
    pointers_.push_back({values_.size(), Pointer::Text, texts_.size(), 0});
    texts_.append(*text).push_back(u'\0');
  } else if (const auto* bytes = std::get_if<std::vector<uint8_t>>(stored)) {
    value.binary.byteCount = static_cast<uint32_t>(bytes->size());
    pointers_.push_back({values_.size(), Pointer::Bytes, bytes_.size(), 0});
    bytes_.insert(bytes_.end(), bytes->begin(), bytes->end());
  }
  values_.push_back(value);
  return stored != nullptr;
}

void OwnedValues::Add(const PropValue& source) {
  PropValue value = source;
  const std::size_t index = values_.size();
  if (PropType(value.tag) == kPropTypeUnicode && source.text) {
    pointers_.push_back({index, Pointer::Text, texts_.size(), 0});
    texts_.append(source.text).push_back(u'\0');
  } else if (PropType(value.tag) == kPropTypeBinary) {
    pointers_.push_back({index, Pointer::Bytes, bytes_.size(), 0});
    bytes_.insert(bytes_.end(), source.binary.bytes, source.binary.bytes + source.binary.byteCount);
  } else if (PropType(value.tag) == kPropTypeString8) {
    pointers_.push_back({index, Pointer::Utf8, bytes_.size(), source.utf8.size()});
    bytes_.insert(bytes_.end(), source.utf8.begin(), source.utf8.end());
  }
  values_.push_back(value);
}

void OwnedValues::Finish() {
  for (const Pointer& pointer : pointers_) {
    PropValue& value = values_[pointer.value];
    if (pointer.kind == Pointer::Text)
      value.text = texts_.data() + pointer.offset;
    else if (pointer.kind == Pointer::Bytes)
      value.binary.bytes = bytes_.data() + pointer.offset;
    else
      value.utf8 = std::span<const unsigned char>(bytes_.data() + pointer.offset, pointer.length);
  }
  pointers_.clear();
}

void PropertyBag::Set(uint32_t tag, StoredValue value) { props_.push_back({tag, std::move(value)}); }

HResult ValuesOf(const PropertyBag& bag, std::span<const uint32_t> tags, PropValueArray& values) {
  if (tags.empty()) return kMapiErrorInvalidParameter;
  auto state = std::make_unique<MapiValueBufferState>();
  bool all = true;
  state->values.Reserve(tags.size());
  for (uint32_t tag : tags) all = state->values.Add(bag, tag) && all;
  MapiValueBufferState::Attach(values, std::move(state));
  return all ? kResultOk : kMapiWarningErrorsReturned;
}

}  // namespace message_store_internal

}  // namespace platform
