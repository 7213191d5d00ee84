#pragma once
// The telephony service: line devices, as the phone test uses them
// (lineInitializeEx, lineNegotiateAPIVersion, lineNegotiateExtVersion,
// lineGetDevCaps, lineOpen, lineGetGeneralInfo, lineClose, lineShutdown).
// Results are 0 on success and a negative error code otherwise.

#include <cstdint>
#include <memory>

#include "base/text.h"

namespace platform {

inline constexpr int32_t kLineOk = 0;
inline constexpr int32_t kLineErrorFailed = -1;

inline constexpr uint32_t kLineInitializeExOptionUseEvent = 2;
inline constexpr uint32_t kLineCallPrivilegeOwnerAndMonitor = 6;
inline constexpr uint32_t kLineMediaModeInteractiveVoiceAndDataModem = 0x14;

struct LineInitializeExParams {
  uint32_t totalSize = 0;  // 24
  uint32_t options = 0;    // kLineInitializeExOptionUseEvent
};

// The part of a line's capabilities the program reads.
struct LineDevCaps {
  uint32_t totalSize = 0;   // the caller's buffer size (1316)
  uint32_t neededSize = 0;  // what the whole record would take
  FixedText<256> lineName;
};

struct LineGeneralInfo {
  uint32_t totalSize = 0;  // the caller's buffer size (88)
  uint32_t neededSize = 0;
};

struct LineState;
struct LineAppState;

// An open line; closed (lineClose) when it goes out of scope.
class Line {
 public:
  int32_t GetGeneralInfo(LineGeneralInfo& info);
  bool IsOpen() const { return state_ != nullptr; }

  Line();
  Line(Line&&) noexcept;
  Line& operator=(Line&&) noexcept;
  ~Line();

 private:
  friend class LineApp;
  std::unique_ptr<LineState> state_;
};

// The telephony library for one application; shut down (lineShutdown) when
// it goes out of scope.
class LineApp {
 public:
  // lineInitializeEx with no instance and no callback.
  static int32_t Initialize(const char16_t* appName, uint32_t apiVersion, const LineInitializeExParams& params,
                            LineApp& app, uint32_t& deviceCount);

  int32_t NegotiateApiVersion(uint32_t device, uint32_t low, uint32_t high, uint32_t& agreed);
  int32_t NegotiateExtVersion(uint32_t device, uint32_t apiVersion, uint32_t low, uint32_t high, uint32_t& agreed);
  int32_t GetDevCaps(uint32_t device, uint32_t apiVersion, uint32_t extVersion, LineDevCaps& caps);
  // lineOpen with no call parameters.
  int32_t Open(uint32_t device, Line& line, uint32_t apiVersion, uint32_t extVersion, uint32_t callbackInstance,
               uint32_t privileges, uint32_t mediaModes);

  bool IsInitialized() const { return state_ != nullptr; }

  LineApp();
  LineApp(LineApp&&) noexcept;
  LineApp& operator=(LineApp&&) noexcept;
  ~LineApp();

 private:
  std::unique_ptr<LineAppState> state_;
};

}  // namespace platform
