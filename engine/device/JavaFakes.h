#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/device/JavaBridge.h"

// The fake Java classes the bridge starts with, and their settings.
namespace JavaFakes {
// The engine's player class; its static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.vexbit.player.VexbitPlayer";
// The class of the activity object the player class hands out.
inline constexpr const char* kActivityClass = "android.app.Activity";
// The support library's permission check: checkSelfPermission(activity, name) answers 0 when granted, else -1.
inline constexpr const char* kContextCompatClass = "android.support.v4.content.ContextCompat";
// The permission the game asks about; it follows Permission::SetCameraGranted, every other one is refused.
inline constexpr const char* kCameraPermission = "android.permission.CAMERA";
// The memory checker plug-in: getUsedMemorySize() answers the used memory in kilobytes.
inline constexpr const char* kMemoryCheckerClass = "com.vexbit.tools.MemoryChecker";
// Sets what getUsedMemorySize answers.
void SetUsedMemoryKb(int64_t kilobytes);
int64_t usedMemoryKb();
// The built-in fake classes, Camera2API included, by class name.
std::map<std::string, JavaFakeClass> BuiltIns();
// Back to the default settings.
void Reset();
}  // namespace JavaFakes
