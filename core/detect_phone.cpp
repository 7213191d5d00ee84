#include "core/detect_phone.h"

#include "platform/telephony.h"

namespace {

constexpr uint32_t kApiVersion = 0x00020000;
constexpr uint32_t kApiVersionLow = 0x00010003;
constexpr uint32_t kApiVersionHigh = 0x00020002;
constexpr uint32_t kExtVersionLow = 0x00010000;
constexpr uint32_t kExtVersionHigh = 0x00010001;
constexpr uint32_t kDevCapsSize = 1316;
constexpr uint32_t kGeneralInfoSize = 88;
constexpr uint32_t kInitializeParamsSize = 24;

// Negotiates the versions, reads the capabilities, opens the line and asks it
// for its general information: true when the device is an open, answering
// line named "Cellular Line".
bool IsCellularLine(platform::LineApp& app, uint32_t device) {
  uint32_t apiVersion = 0;
  if (app.NegotiateApiVersion(device, kApiVersionLow, kApiVersionHigh, apiVersion) != platform::kLineOk) return false;
  uint32_t extVersion = 0;
  if (app.NegotiateExtVersion(device, apiVersion, kExtVersionLow, kExtVersionHigh, extVersion) != platform::kLineOk)
    return false;
  platform::LineDevCaps caps;
  caps.totalSize = kDevCapsSize;
  if (app.GetDevCaps(device, apiVersion, extVersion, caps) != platform::kLineOk) return false;
  if (caps.lineName.View() != u"Cellular Line") return false;
  platform::Line line;
  if (app.Open(device, line, apiVersion, extVersion, 0, platform::kLineCallPrivilegeOwnerAndMonitor,
               platform::kLineMediaModeInteractiveVoiceAndDataModem) != platform::kLineOk)
    return false;
  platform::LineGeneralInfo info;
  info.totalSize = kGeneralInfoSize;
  return line.GetGeneralInfo(info) == platform::kLineOk;
}  // the line is closed here

}  // namespace

bool DecideHasPhone() { return DetectPhone(); }

bool DetectPhone() {
  platform::LineInitializeExParams params;
  params.totalSize = kInitializeParamsSize;
  params.options = platform::kLineInitializeExOptionUseEvent;
  platform::LineApp app;
  uint32_t deviceCount = 0;
  if (platform::LineApp::Initialize(u"GPRSStatus", kApiVersion, params, app, deviceCount) != platform::kLineOk)
    return false;
  for (uint32_t device = 0; device < deviceCount; ++device) {
    if (IsCellularLine(app, device)) return true;
  }
  return false;
}  // the library is shut down here, whatever the answer
