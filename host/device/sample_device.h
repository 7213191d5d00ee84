#pragma once
// The bundled example device: a realistic, deterministic device with files of
// every group, help pages, notes, contacts, appointments, tasks, two mail
// stores, an SMS store, a call log and a cellular line.

#include <nlohmann/json.hpp>

namespace host {

// The example device as a fixture (the same on every call).
nlohmann::json SampleDeviceFixture();

}  // namespace host
