#pragma once
#include <functional>
#include <string>

// Delivers the platform plug-ins' messages to scene objects; the integrator points it at the scene's SendMessage.
namespace DeviceMessages {
// Receives a message for the named object: its method name and text argument.
using Sender = std::function<void(const std::string& object, const std::string& method, const std::string& arg)>;
void SetSender(Sender sender);
// Hands a message to the sender, on the main thread; without a sender it is dropped with one warning.
void Send(const std::string& object, const std::string& method, const std::string& arg);
// How many messages reached a sender.
int deliveredCount();
// No sender and nothing counted.
void Reset();
}  // namespace DeviceMessages
