#pragma once
// A top-level window of another process on the same device, as this process
// knows it: a local handle that stands for the other process's handle.

#include <cstdint>

#include "host/ui/window.h"

namespace host::ui {

class RemoteWindow : public Window {
 public:
  RemoteWindow(WindowSystem& system, uint64_t remoteHandle) : Window(system, u"Remote"), remote_(remoteHandle) {}

  std::string_view KindName() const override { return "remote"; }
  uint64_t RemoteHandle() const { return remote_; }

 private:
  uint64_t remote_;
};

}  // namespace host::ui
