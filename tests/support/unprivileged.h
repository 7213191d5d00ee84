#pragma once
// Running part of a test in a child process that the host treats worse than
// the test: as a user without rights where the tests run as root (whom no
// file mode stops), or where no file can grow.

#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a child process after `prepare` (which answers whether it
// could prepare the child). The child's answer (what `body` returns) comes
// back through a pipe; "(child failed)" when `prepare` failed or the child
// ended otherwise.
std::string RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& body);

// Runs `body` where a file or folder of mode 000 cannot be read: in a child
// that gives up root first when the tests run as root.
std::string RunUnprivileged(const std::function<std::string()>& body);

// Runs `body` in a child in which no file can grow by a single byte, as on a
// full disk.
std::string RunWithFullDisk(const std::function<std::string()>& body);

}  // namespace testing_support
