#pragma once
// The mapping between device paths (UTF-16, "\" separated, below the device's
// fs/ folder) and host paths (bytes).
//
// Names are mapped one component at a time, losslessly both ways:
// - a host name's well-formed UTF-8 characters become the same characters;
// - every other byte b becomes the single unit kHostByteEscape + b. That is
//   each byte of an ill-formed UTF-8 sequence, the control bytes 0x01-0x1F,
//   the characters a device name cannot hold (\ : * ? " < > |), and each byte
//   of a character that itself lies in the escape range U+F700-U+F7FF (so a
//   host name spelling such a character comes back as it was);
// - a device name maps back unit by unit (an escape unit to its byte, every
//   other character to its UTF-8). A device name that no host name maps to
//   (one holding a character a name cannot hold, a lone surrogate, or an
//   escape unit where the host side would have a plain character) has no
//   host name: it cannot be opened or created, as on the device.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/host_name_units.h"

namespace host {

// The first unit of the 256 units standing for single host bytes.
inline constexpr char16_t kHostByteEscape = host_name::kByteEscape;

// The host path of a device path, or nothing when it is not one ("\" first),
// a component would lead outside the device ("." or "..") or a component has
// no host name. Empty components ("\\") are skipped.
std::optional<std::filesystem::path> DevicePathToHost(std::u16string_view devicePath);

// The same below another folder that plays the device's "\" (a device being
// made from a fixture).
std::optional<std::filesystem::path> DevicePathBelow(const std::filesystem::path& root, std::u16string_view devicePath);

// The same as a path relative to the device's "\" (empty for the root).
std::optional<std::filesystem::path> DeviceRelativePath(std::u16string_view devicePath);

// The device name of one host directory entry name (bytes). A name gives at
// most one unit per byte: `out` needs room for hostName.size() units. Returns
// the number of units written (no terminator).
std::size_t HostNameToDevice(std::string_view hostName, char16_t* out);
std::u16string HostNameToDevice(std::string_view hostName);

// The host name of one device name component, or nothing when no host name
// maps to it.
std::optional<std::string> DeviceNameToHost(std::u16string_view deviceName);

// The host name bytes a file called `name` is stored under: each character
// as UTF-8, a lone surrogate as the three bytes it would take (which no
// well-formed UTF-8 holds, so it comes back as escape units), "/" and the
// zero unit as "_". Its device name (HostNameToDevice) then maps back to
// exactly these bytes.
std::string StorableHostBytes(std::u16string_view name);

}  // namespace host
