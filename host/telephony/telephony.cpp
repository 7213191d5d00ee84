// Telephony answered from the device's settings: device.json "lines", a list
// of {"name": ..., "fail": step}, or the shorthand "phone": true (one line
// named "Cellular Line") or false (no lines). A "fail" value names the step
// that fails for that line: "apiVersion", "extVersion", "devCaps", "open" or
// "generalInfo".

#include <string>
#include <vector>

#include "host/device/device.h"
#include "host/telephony/telephony_counters.h"
#include "platform/telephony.h"

namespace host {

TelephonyCounters& Telephony() {
  static TelephonyCounters counters;
  return counters;
}

}  // namespace host

namespace platform {

namespace {

using LineDevice = host::TelephonyLine;

// A configured list takes precedence over the phone flag, even when the list is empty.
std::vector<LineDevice> ConfiguredLines() {
  if (!host::HasCurrentDevice()) return {};
  const auto& settings = host::CurrentDevice().settings;
  if (settings.lines) return *settings.lines;
  if (settings.phone) return {{u"Cellular Line", ""}};
  return {};
}

}  // namespace

// Holds the lines as they were configured at Initialize. The destructor lowers openApps but
// nothing here raises it, so whoever creates one must do that.
struct LineAppState {
  std::vector<LineDevice> devices;
  ~LineAppState() { --host::Telephony().openApps; }

  // Devices are numbered from 0, so with two lines only 0 and 1 are found. The pointer stays valid
  // while this state lives and its list is unchanged.
  const LineDevice* Find(uint32_t device, const char* step) const {
    if (device >= devices.size() || devices[device].fail == step) return nullptr;
    return &devices[device];
  }
};

// Keeps its own copy of the failing step, so an open line does not depend on the LineApp that
// opened it.
struct LineState {
  std::string fail;
  ~LineState() { --host::Telephony().openLines; }
};

Line::Line() = default;
Line::Line(Line&&) noexcept = default;
Line& Line::operator=(Line&&) noexcept = default;
Line::~Line() = default;

int32_t Line::GetGeneralInfo(LineGeneralInfo& info) {
  if (!state_ || state_->fail == "generalInfo") return kLineErrorFailed;
  // Reporting the caller's own size as the needed one tells it that its buffer is large enough.
  info.neededSize = info.totalSize;
  return kLineOk;
}

LineApp::LineApp() = default;
LineApp::LineApp(LineApp&&) noexcept = default;
LineApp& LineApp::operator=(LineApp&&) noexcept = default;
LineApp::~LineApp() = default;

int32_t LineApp::Initialize(const char16_t* appName, uint32_t /*apiVersion*/, const LineInitializeExParams& params,
                            LineApp& app, uint32_t& deviceCount) {
  // The parameter block must claim at least 8 bytes, the size of two 32-bit fields.
  if (appName == nullptr || params.totalSize < sizeof(uint32_t) * 2) return kLineErrorFailed;
  auto state = std::make_unique<LineAppState>();
  // Counted as soon as the state exists, because its destructor takes the count back on every way
  // out, including an exception while the lines are copied.
  ++host::Telephony().openApps;
  state->devices = ConfiguredLines();
  deviceCount = static_cast<uint32_t>(state->devices.size());
  app.state_ = std::move(state);
  return kLineOk;
}

int32_t LineApp::NegotiateApiVersion(uint32_t device, uint32_t low, uint32_t high, uint32_t& agreed) {
  if (!state_ || !state_->Find(device, "apiVersion") || low > high) return kLineErrorFailed;
  // The top of the caller's range is accepted as it stands: 1 to 3 gives 3. On failure agreed is
  // left unchanged.
  agreed = high;
  return kLineOk;
}

int32_t LineApp::NegotiateExtVersion(uint32_t device, uint32_t /*apiVersion*/, uint32_t low, uint32_t high,
                                     uint32_t& agreed) {
  if (!state_ || !state_->Find(device, "extVersion") || low > high) return kLineErrorFailed;
  agreed = high;
  return kLineOk;
}

int32_t LineApp::GetDevCaps(uint32_t device, uint32_t, uint32_t, LineDevCaps& caps) {
  // An application that was not initialized gets the same error as an unknown device.
  const LineDevice* line = state_ ? state_->Find(device, "devCaps") : nullptr;
  if (!line) return kLineErrorFailed;
  caps.neededSize = caps.totalSize;
  caps.lineName.Assign(line->name);
  return kLineOk;
}

// Depends only on the device number and its configured failure; no earlier negotiation is checked
// and the unnamed arguments have no effect.
int32_t LineApp::Open(uint32_t device, Line& line, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  const LineDevice* configured = state_ ? state_->Find(device, "open") : nullptr;
  if (!configured) return kLineErrorFailed;
  auto state = std::make_unique<LineState>();
  ++host::Telephony().openLines;
  // Carried over so that a "generalInfo" failure shows up later, in GetGeneralInfo on the opened
  // line.
  state->fail = configured->fail;
  line.state_ = std::move(state);
  return kLineOk;
}

}  // namespace platform
