/*
 * Converts names and paths between the device's UTF-16 form and the host's bytes. A path is split
 * at its backslashes in DeviceRelativePath, and each component goes through DeviceNameToHost,
 * which runs its result back through HostNameToDevice and accepts it only when the same units
 * return. One bad component therefore refuses the whole path. StorableHostBytes is the lenient
 * direction: it refuses nothing and replaces what a host name cannot hold.
 */
#include "host/fs/host_path.h"

#include <cstdint>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "base/host_name_units.h"
#include "host/device/device.h"

namespace host {

using host_name::IsByteEscape;
using host_name::IsForbiddenInDeviceName;

std::size_t HostNameToDevice(std::string_view hostName, char16_t* out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(hostName.data());
  const auto length = static_cast<int32_t>(hostName.size());
  std::size_t written = 0;
  int32_t i = 0;
  while (i < length) {
    // Most names are made of plain bytes only: a run of them is a plain copy.
    while (i < length && host_name::kPlainByte[bytes[i]]) out[written++] = bytes[i++];
    if (i == length) break;
    if (bytes[i] < 0x80) {
      out[written++] = host_name::AsciiUnit(bytes[i++]);
      continue;
    }
    written += host_name::DecodePiece(bytes, i, length, out + written);
  }
  return written;
}

std::u16string HostNameToDevice(std::string_view hostName) {
  // One unit per byte is the upper bound, so the buffer is made that large and then cut to the
  // count written.
  std::u16string name(hostName.size(), u'\0');
  name.resize(HostNameToDevice(hostName, name.data()));
  return name;
}

std::optional<std::string> DeviceNameToHost(std::u16string_view deviceName) {
  std::string hostName;
  // Three bytes per unit is enough: a single unit takes at most three, and a surrogate pair takes
  // four for its two units.
  hostName.reserve(deviceName.size() * 3);
  const auto length = static_cast<int32_t>(deviceName.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT(deviceName.data(), i, length, c);
    if (IsByteEscape(static_cast<uint32_t>(c))) {
      // U+F75C gives byte 0x5C, a backslash. U+F741 gives 0x41, but "A" maps back to a plain "A",
      // so the comparison at the end refuses it.
      const auto byte = static_cast<uint8_t>(c - kHostByteEscape);
      if (byte == 0 || byte == '/') return std::nullopt;  // never part of a host name
      hostName.push_back(static_cast<char>(byte));
      continue;
    }
    if (U_IS_SURROGATE(c) || IsForbiddenInDeviceName(static_cast<uint32_t>(c))) return std::nullopt;
    char utf8[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(utf8, n, c);
    hostName.append(utf8, static_cast<std::size_t>(n));
  }
  // Tested on the decoded bytes, so that no component can stand for the folder itself or its
  // parent when the path is joined.
  if (hostName.empty() || hostName == "." || hostName == "..") return std::nullopt;
  // Escape units stand for bytes only where the host side has no character:
  // the name is a host name's device name exactly when it maps back to itself.
  if (HostNameToDevice(hostName) != deviceName) return std::nullopt;
  return hostName;
}

std::string StorableHostBytes(std::u16string_view name) {
  std::string bytes;
  bytes.reserve(name.size() * 3);
  const auto length = static_cast<int32_t>(name.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT(name.data(), i, length, c);
    if (c == 0 || c == '/') c = '_';
    char utf8[4];
    int32_t n = 0;
    // U+D800, for example, becomes ED A0 80.
    if (U_IS_SURROGATE(c)) {  // three bytes by the UTF-8 pattern, ill-formed on purpose
      utf8[n++] = static_cast<char>(0xE0 | (c >> 12));
      utf8[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      U8_APPEND_UNSAFE(utf8, n, c);
    }
    bytes.append(utf8, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::optional<std::filesystem::path> DevicePathToHost(std::u16string_view devicePath) {
  return DevicePathBelow(CurrentDevice().FileSystemRoot(), devicePath);
}

std::optional<std::filesystem::path> DevicePathBelow(const std::filesystem::path& root,
                                                     std::u16string_view devicePath) {
  auto relative = DeviceRelativePath(devicePath);
  if (!relative) return std::nullopt;
  // Joining an empty path would add a trailing separator to the root, so the root is returned as
  // it is.
  return relative->empty() ? root : root / *relative;
}

std::optional<std::filesystem::path> DeviceRelativePath(std::u16string_view devicePath) {
  if (devicePath.empty() || devicePath[0] != u'\\') return std::nullopt;
  std::filesystem::path path;
  std::size_t start = 1;
  while (start < devicePath.size()) {
    std::size_t end = devicePath.find(u'\\', start);
    if (end == std::u16string_view::npos) end = devicePath.size();
    const auto component = devicePath.substr(start, end - start);
    if (!component.empty()) {
      auto hostName = DeviceNameToHost(component);
      if (!hostName) return std::nullopt;
      path /= *hostName;
    }
    // Steps over the separator. "\a\\b\" yields "a", an empty component and "b", and the loop then
    // ends; "\" alone never enters it and leaves the path empty.
    start = end + 1;
  }
  return path;
}

}  // namespace host
