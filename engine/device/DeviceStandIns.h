#pragma once

// Puts every device stand-in back to its starting state: system information, Java bridge and its fakes, permission,
// camera plug-in, device messages, web camera, web pages, analytics and profiler. Tests and a new headless engine
// call it.
namespace DeviceStandIns {
void Reset();
}  // namespace DeviceStandIns
