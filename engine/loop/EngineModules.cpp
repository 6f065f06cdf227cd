/*
 * Connects the engine's modules to the frame loop, the device messages to scene objects and the
 * URL opener to Urls. An engine holds one function per phase, so modules that share a phase are
 * called from the same lambda, in the order written. The reset hooks do nothing at installation;
 * they run in the order added when ResetModules is called.
 */
#include "engine/loop/EngineModules.h"

#include "engine/device/Camera2API.h"
#include "engine/device/DeviceMessages.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/device/Urls.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/GC.h"
#include "engine/media/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/MainThread.h"
#include "engine/threads/Worker.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiModule.h"

namespace {
// Java-side messages go to the named scene object, as the platform would deliver them.
void SendToSceneObject(const std::string& object, const std::string& method, const std::string& arg) {
  // Looked up by name for each message, so no pointer to a scene object is held between messages.
  GameObject* target = GameObject::Find(object);
  if (!target) {
    LogWarning("message " + method + " for a missing object " + object);
    return;
  }
  // The any holds a std::string, so a receiver has to take it out as exactly that type; a cast to
  // const char* would fail.
  target->SendMessage(method, std::any(arg));
}
}  // namespace

void InstallEngineModules(Engine& engine) {
  engine.SetHook(FramePhase::InputSnapshot, [] {
    Input::BeginFrame();
    // A resized screen reaches the canvases before any start or update code of this frame reads them.
    UiModule::RefreshCanvases();
    // The camera plug-in's frame arrives now so that its message is handled in this frame's late pass.
    Camera2API::Tick();
  });
  engine.SetHook(FramePhase::UiEvents, [] { UiModule::EventsPass(); });
  engine.SetHook(FramePhase::Timers, [] { TimerScheduler::Instance().Tick(); });
  engine.SetHook(FramePhase::Tweens, [] { TweenManager::Instance().Tick(); });
  // Placed after the update pass, timers and tweens, so work they queue need not wait for the next
  // frame.
  engine.SetHook(FramePhase::MainThreadQueue, [] { MainThread::Drain(); });
  engine.SetHook(FramePhase::Physics, [] { Physics::Step(); });
  // Sound has no phase of its own and shares this one. The engine guards the lambda as a whole, so
  // an exception from the particles skips the sound tick for that frame.
  engine.SetHook(FramePhase::Particles, [] {
    ParticleSystem::Tick();
    AudioSystem::Tick();
  });
  // The last hook of the frame, so it lays out what the earlier steps have changed.
  engine.SetHook(FramePhase::Layout, [] { UiModule::LayoutPass(); });

  DeviceMessages::SetSender(SendToSceneObject);
  Application::SetUrlOpener([](const std::string& url) { Urls::Open(url); });

  // AddResetHook appends where SetHook replaces, so a second installation on the same engine would
  // run each of these resets twice.
  engine.AddResetHook([] { TimerScheduler::Instance().Reset(); });
  engine.AddResetHook([] { TweenManager::Instance().Reset(); });
  engine.AddResetHook([] { MainThread::Reset(); });
  engine.AddResetHook([] { Input::Reset(); });
  engine.AddResetHook([] { AudioSystem::Reset(); });
  engine.AddResetHook([] { Resources::Reset(); });
  engine.AddResetHook([] { GC::Reset(); });
  engine.AddResetHook([] {
    DeviceStandIns::Reset();
    DeviceMessages::SetSender(SendToSceneObject);
  });
  engine.AddResetHook([] { FileFaults::Reset(); });
  engine.AddResetHook([] { BackgroundTask::Reset(); });
  engine.AddResetHook([] { UiModule::Reset(); });
  engine.AddResetHook([] { Physics::Reset(); });
  engine.AddResetHook([] { ParticleSystem::Reset(); });
  engine.AddResetHook([] { Animator::Reset(); });
  engine.AddResetHook([] { RenderSettings::Reset(); });
}
