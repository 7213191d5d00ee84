#include "host/ui/desktop_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace host::ui {

namespace {

// A request or reply longer than this is not one of ours.
constexpr std::size_t kMaxLine = 4096;
// How long the holder waits for a connected peer's request, and a peer for
// the holder's reply (the holder answers between two inputs of its user).
constexpr int kRequestWaitMs = 1000;
constexpr int kReplyWaitMs = 10000;

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The socket address of an abstract name and its length.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::size_t length = name.size() < sizeof address.sun_path - 1 ? name.size() : sizeof address.sun_path - 1;
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Reads one line (without its newline) within `waitMs`; nothing on error,
// end of input, timeout or an overlong line.
std::optional<std::string> ReadLine(int fd, int waitMs) {
  std::string line;
  while (line.size() <= kMaxLine) {
    pollfd watch{fd, POLLIN, 0};
    const int ready = ::poll(&watch, 1, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[512];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] == '\n') return line;
      line.push_back(buffer[i]);
    }
  }
  return std::nullopt;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t put = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    sent += static_cast<std::size_t>(put);
  }
  return true;
}

bool SameUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
  return credentials.uid == ::getuid();
}

}  // namespace

DesktopLink DesktopLink::ForDevice(const std::filesystem::path& deviceRoot) {
  std::error_code error;
  auto canonical = std::filesystem::weakly_canonical(deviceRoot, error);
  if (error) canonical = std::filesystem::absolute(deviceRoot, error);
  char name[80];
  std::snprintf(name, sizeof name, "vorel-find-desktop-%u-%016llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(Fnv1a(canonical.string())));
  DesktopLink link;
  link.name_ = name;
  link.Claim();
  return link;
}

bool DesktopLink::Claim() {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.Valid()) return false;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name_, address);
  if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) return false;
  if (::listen(fd.Get(), 8) != 0) return false;
  listen_ = std::move(fd);
  return true;
}

void DesktopLink::Service(const std::function<std::string(const std::string&)>& answer) {
  if (!Holder()) return;
  while (true) {
    UniqueFd peer(::accept4(listen_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!peer.Valid()) {
      if (errno == EINTR) continue;
      return;  // nothing waiting (or an error): try again at the next input
    }
    if (!SameUser(peer.Get())) continue;
    auto request = ReadLine(peer.Get(), kRequestWaitMs);
    if (!request) continue;
    WriteAll(peer.Get(), answer(*request) + "\n");
  }
}

std::optional<std::string> DesktopLink::Ask(const std::string& request) {
  if (!Linked() || Holder()) return std::nullopt;
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) return std::nullopt;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name_, address);
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    // Nobody holds the desktop any more: this process takes it over.
    Claim();
    return std::nullopt;
  }
  if (!SameUser(fd.Get())) return std::nullopt;
  if (!WriteAll(fd.Get(), request + "\n")) return std::nullopt;
  return ReadLine(fd.Get(), kReplyWaitMs);
}

}  // namespace host::ui
