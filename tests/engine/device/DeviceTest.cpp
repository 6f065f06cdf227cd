#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "engine/device/Analytics.h"
#include "engine/device/Camera2API.h"
#include "engine/device/DeviceMessages.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/Permission.h"
#include "engine/device/Profiler.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Urls.h"
#include "engine/device/WebCamTexture.h"
#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/threads/MainThread.h"

namespace {

class Device : public ::testing::Test {
 protected:
  // The log is cleared last, so a test that counts lines starts from nothing even if one of the
  // resets logs something.
  void SetUp() override {
    DeviceStandIns::Reset();
    MainThread::Reset();
    GameClock::Instance() = GameClock{};
    LogSink::Clear();
  }
  void TearDown() override {
    DeviceStandIns::Reset();
    MainThread::Reset();
    GameClock::Instance() = GameClock{};
  }
  // Advances the clocks by one frame of 1/30 s, as the frame loop would.
  static void NextFrame(int64_t ticks = 100) {
    // Scaled and unscaled time advance alike, as at normal speed. With 100 ticks to 1/30 s there
    // are 3000 ticks in a second.
    auto& c = GameClock::Instance();
    ++c.frame;
    c.unscaledDeltaTicks = ticks;
    c.unscaledTicks += ticks;
    c.scaledDeltaTicks = ticks;
    c.scaledTicks += ticks;
  }
  static std::string Upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char above 127 can have.
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }
};

// No default may steer the game onto the path of a particular device, whatever machine runs it.
TEST_F(Device, SystemInfoDefaultsNameNoRealDevice) {
  // The defaults are copied before any setter runs, so strings[1], the device model, can serve at
  // the end as the value that Reset must restore.
  const std::vector<std::string> strings = {SystemInfo::operatingSystem(),    SystemInfo::deviceModel(),
                                            SystemInfo::deviceName(),         SystemInfo::graphicsDeviceName(),
                                            SystemInfo::graphicsDeviceVendor(), SystemInfo::processorType()};
  for (const auto& s : strings) {
    EXPECT_FALSE(s.empty());
    // The ban is on a substring, so it also covers longer versions such as 5.0.12. The name checks
    // below use upper case, so a default cannot slip past by its spelling.
    EXPECT_EQ(s.find("5.0.1"), std::string::npos) << s;
    EXPECT_EQ(Upper(s).find("SAMSUNG"), std::string::npos) << s;
    EXPECT_EQ(Upper(s).find("HUAWEI"), std::string::npos) << s;
    EXPECT_EQ(Upper(s).find("NEXUS 5X"), std::string::npos) << s;
    EXPECT_EQ(Upper(s).find("ASUS_Z01RD"), std::string::npos) << s;
  }
  EXPECT_EQ(SystemInfo::operatingSystem(), "Linux (stand-in)");
  EXPECT_GT(SystemInfo::graphicsMemorySize(), 0);

  // Only the defaults are restricted. A test may still ask for one of these devices by name, and
  // the setters must hand the text back unchanged.
  SystemInfo::SetDeviceModel("LGE Nexus 5X");
  SystemInfo::SetOperatingSystem("Android OS 5.0.12");
  EXPECT_EQ(SystemInfo::deviceModel(), "LGE Nexus 5X");
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 5.0.12");
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::deviceModel(), strings[1]);
}

// The permission check as the game makes it: the activity from the player class, then the support library's check;
// every handle obtained is released again.
TEST_F(Device, PermissionCheckThroughTheBridgeFollowsTheSetting) {
  // Both answers run within one test, so the second round also shows that a changed setting takes
  // effect without a reset.
  for (bool granted : {true, false}) {
    Permission::SetCameraGranted(granted);
    JavaClass player(JavaFakes::kPlayerClass);
    JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    ASSERT_FALSE(activity.IsNull());
    JavaClass compat(JavaFakes::kContextCompatClass);
    EXPECT_EQ(compat.CallStatic<int>("checkSelfPermission", activity, JavaFakes::kCameraPermission),
              granted ? 0 : -1);
    // The camera setting must not spill over to other permissions: this one stays denied (-1) even
    // in the round where the camera is granted (0).
    EXPECT_EQ(compat.CallStatic<int>("checkSelfPermission", activity, "android.permission.RECORD_AUDIO"), -1);
    activity.Release();
    compat.Release();
    player.Release();
  }
  // Each round obtains three handles (player, activity, compat) and makes two checks, so two
  // rounds give 6 handles and 4 calls. A lower released count would mean a leaked handle.
  EXPECT_EQ(JavaBridge::handlesObtained(), 6);
  EXPECT_EQ(JavaBridge::handlesReleased(), 6);
  EXPECT_EQ(JavaBridge::callCount(JavaFakes::kContextCompatClass, "checkSelfPermission"), 4);
  EXPECT_FALSE(LogSink::Contains("JavaBridge"));
}

// Every way a Java call can miss gives the empty value and a warning, and is still counted.
TEST_F(Device, MissingClassesMethodsAndFieldsGiveEmptyValuesAndWarnings) {
  // One way to miss: the lambda makes the call and says whether the empty value came back, and
  // warning is a part of the log text that must appear.
  struct Case {
    const char* what;
    std::function<bool()> emptyResult;
    const char* warning;
  };
  const Case cases[] = {
      {"unknown class", [] { return JavaClass("com.example.Nope").CallStatic<int>("f") == 0; }, "class not found"},
      {"unknown method",
       [] { return JavaClass(JavaFakes::kMemoryCheckerClass).CallStatic<int64_t>("getFreeMemory") == 0; },
       "method not found"},
      {"unknown field",
       [] { return JavaClass(JavaFakes::kPlayerClass).GetStatic<JavaObject>("currentView").IsNull(); },
       "field not found"},
      {"released class",
       [] {
         JavaClass c(JavaFakes::kMemoryCheckerClass);
         // Releasing a class that does exist separates this case from an unknown class: the name
         // is good, but the handle can no longer be used.
         c.Release();
         return c.CallStatic<int64_t>("getUsedMemorySize") == 0;
       },
       "missing or released"},
      {"result of another kind",
       [] { return JavaClass(JavaFakes::kMemoryCheckerClass).CallStatic<std::string>("getUsedMemorySize").empty(); },
       "did not give a string"},
      {"permission check without an activity",
       [] {
         // The empty value here is -1 and not 0, because 0 means granted and a failed check must
         // not read as permission.
         return JavaClass(JavaFakes::kContextCompatClass)
                    .CallStatic<int>("checkSelfPermission", JavaObject(), JavaFakes::kCameraPermission) == -1;
       },
       "needs an activity"},
      {"no bridge",
       [] {
         // The bridge is switched back on before returning, so the case leaves no trace for code
         // that runs after it in this test.
         JavaBridge::SetAvailable(false);
         JavaClass c(JavaFakes::kPlayerClass);
         bool empty = c.IsNull() && c.GetStatic<JavaObject>("currentActivity").IsNull();
         JavaBridge::SetAvailable(true);
         return empty;
       },
       "no Java bridge"},
  };
  for (const auto& c : cases) {
    // Clearing for each case makes sure the warning found belongs to this case and not to an
    // earlier one.
    LogSink::Clear();
    EXPECT_TRUE(c.emptyResult()) << c.what;
    EXPECT_TRUE(LogSink::Contains(c.warning)) << c.what;
  }
  // Calls are counted by the class and member name asked for, even when neither exists. Field
  // reads are counted in the same way, under the field's name.
  EXPECT_EQ(JavaBridge::callCount("com.example.Nope", "f"), 1);
  EXPECT_EQ(JavaBridge::callCount(JavaFakes::kMemoryCheckerClass, "getFreeMemory"), 1);
  EXPECT_EQ(JavaBridge::callCount(JavaFakes::kPlayerClass, "currentView"), 1);
}

// Moving passes the handle on and leaves the source null. Releasing the null source must not
// count, otherwise the released total would be 2 for 1 handle obtained.
TEST_F(Device, MovedClassHandleIsReleasedOnce) {
  JavaClass first(JavaFakes::kPlayerClass);
  JavaClass second = std::move(first);
  EXPECT_TRUE(first.IsNull());
  first.Release();
  second.Release();
  EXPECT_EQ(JavaBridge::handlesObtained(), 1);
  EXPECT_EQ(JavaBridge::handlesReleased(), 1);
}

TEST_F(Device, MemoryCheckerAnswersTheSetKilobytes) {
  // The value is too large for 32 bits, so a narrowing anywhere on the way would show: cut to 32
  // bits it would come back as 705,032,704.
  JavaFakes::SetUsedMemoryKb(5'000'000'000LL);
  JavaClass checker(JavaFakes::kMemoryCheckerClass);
  EXPECT_EQ(checker.CallStatic<int64_t>("getUsedMemorySize"), 5'000'000'000LL);
}

// Adds a receiver that records each message as object, method and argument, in order of arrival.
class Camera : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    // The sender is installed after the base SetUp, whose reset would remove it. It captures this,
    // so it must not outlive the fixture; the reset in the base TearDown drops it in time.
    DeviceMessages::SetSender([this](const std::string& object, const std::string& method, const std::string& arg) {
      messages.emplace_back(object, method, arg);
    });
  }
  // Opens the camera as the detector bridge does.
  JavaClass OpenCamera(int w, int h, const std::string& callback) {
    // The class name is asked for at the time of the call because it depends on the package
    // currently set.
    JavaClass camera(Camera2API::className());
    JavaObject activity = JavaClass(JavaFakes::kPlayerClass).GetStatic<JavaObject>("currentActivity");
    camera.CallStatic("open", activity, w, h);
    camera.CallStatic("setCallbackObjectName", callback);
    return camera;
  }
  std::vector<std::tuple<std::string, std::string, std::string>> messages;
};

TEST_F(Camera, OpenCameraSendsOnCameraUpdateThroughTheMainThreadQueue) {
  JavaClass camera = OpenCamera(64, 48, "CameraPicture");
  // An open camera has no frame yet: until the first Tick the bytes are null and the width is 0,
  // whatever size was requested.
  EXPECT_TRUE(camera.CallStatic<JavaBytes>("getYUVBytes") == nullptr);
  EXPECT_EQ(camera.CallStatic<int>("getCameraWidth"), 0);

  // Tick only queues the message. It must reach the receiver from Drain, so that game code is
  // called on the main thread and not from within the camera.
  Camera2API::Tick();
  EXPECT_TRUE(messages.empty());
  MainThread::Drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], std::make_tuple(std::string("CameraPicture"), std::string("OnCameraUpdate"), std::string()));

  JavaBytes first = camera.CallStatic<JavaBytes>("getYUVBytes");
  ASSERT_TRUE(first);
  // Four bytes for each pixel: 64 * 48 * 4 = 12288.
  EXPECT_EQ(first->size(), 64u * 48u * 4u);
  EXPECT_EQ(camera.CallStatic<int>("getCameraWidth"), 64);
  EXPECT_EQ(camera.CallStatic<int>("getCameraHeight"), 48);

  // A frame already handed out is never changed by later frames: a worker may still be reading it.
  const std::vector<uint8_t> copy = *first;
  Camera2API::Tick();
  MainThread::Drain();
  EXPECT_EQ(*first, copy);
  // The new frame must come in a buffer of its own. Refilling the first one would change data that
  // an earlier caller still holds.
  EXPECT_NE(camera.CallStatic<JavaBytes>("getYUVBytes"), first);
  EXPECT_EQ(messages.size(), 2u);

  // Values are recorded in call order and as given, the negative one included, with no clamping.
  camera.CallStatic("setISO", 0.5f);
  camera.CallStatic("setISO", -1.0f);
  EXPECT_EQ(Camera2API::isoValues(), (std::vector<float>{0.5f, -1.0f}));

  camera.CallStatic("close");
  EXPECT_FALSE(Camera2API::isOpen());
  // After close a Tick must produce nothing, so the message count stays at the 2 from the earlier
  // frames.
  Camera2API::Tick();
  MainThread::Drain();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(Camera2API::openCount(), 1);
  EXPECT_EQ(Camera2API::closeCount(), 1);
}

// Without a callback name the frame is still taken, so the size becomes readable, but no message
// is sent. Opening without a size falls back to the default one.
TEST_F(Camera, OpenWithoutArgumentsAndWithoutACallbackName) {
  JavaClass camera(Camera2API::className());
  camera.CallStatic("open");
  EXPECT_TRUE(Camera2API::isOpen());
  EXPECT_EQ(Camera2API::requestedWidth(), Camera2API::kDefaultWidth);
  Camera2API::Tick();
  MainThread::Drain();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(camera.CallStatic<int>("getCameraHeight"), Camera2API::kDefaultHeight);
  EXPECT_FALSE(LogSink::Contains("JavaBridge"));
}

// The size is read straight after each Tick, without a Drain. A delay of 3 means that the third
// frame is the first with a known size: 0, 0, then 8.
TEST_F(Camera, FrameSizeCanStayUnknownForSomeFrames) {
  Camera2API::SetSizeDelayFrames(3);
  JavaClass camera = OpenCamera(8, 4, "Cam");
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) {
    Camera2API::Tick();
    widths.push_back(camera.CallStatic<int>("getCameraWidth"));
  }
  EXPECT_EQ(widths, (std::vector<int>{0, 0, 8, 8}));
}

// A source may give its own size; one whose pixels do not match the size it claims is dropped, not delivered.
TEST_F(Camera, FramesComeFromTheSourceAndBadOnesAreDropped) {
  // Call 1 gives a good 2 x 1 frame of 8 bytes, call 2 has no frame, and call 3 claims 2 x 1 but
  // brings 5 bytes where 2 * 1 * 4 = 8 are needed.
  struct Scripted : CameraFrameSource {
    int calls = 0;
    bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override {
      ++calls;
      if (calls == 2) return false;
      w = 2;
      h = 1;
      rgba = calls == 3 ? std::vector<uint8_t>(5, 0) : std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
      return true;
    }
  };
  auto source = std::make_shared<Scripted>();
  Camera2API::SetFrameSource(source);
  JavaClass camera = OpenCamera(640, 480, "Cam");
  for (int i = 0; i < 3; ++i) Camera2API::Tick();
  MainThread::Drain();
  // Three ticks give one message. The dropped frame must also leave the last good one readable,
  // and the reported width is the source's 2, not the requested 640.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Camera2API::framesDelivered(), 1);
  EXPECT_TRUE(LogSink::Contains("frame dropped"));
  EXPECT_EQ(*camera.CallStatic<JavaBytes>("getYUVBytes"), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(camera.CallStatic<int>("getCameraWidth"), 2);
}

// Moving the package makes the class answer under the new name and no longer under the default
// one. Reset must undo both halves.
TEST_F(Camera, PackageCanBeMoved) {
  Camera2API::SetPackage("org.example.cam");
  EXPECT_EQ(Camera2API::className(), "org.example.cam.Camera2API");
  EXPECT_FALSE(JavaClass("org.example.cam.Camera2API").IsNull());
  EXPECT_TRUE(JavaClass(std::string(Camera2API::kDefaultPackage) + ".Camera2API").IsNull());
  DeviceStandIns::Reset();
  EXPECT_FALSE(JavaClass(std::string(Camera2API::kDefaultPackage) + ".Camera2API").IsNull());
  EXPECT_TRUE(JavaClass("org.example.cam.Camera2API").IsNull());
}

// The warning is given once, not for each message, so a camera sending every frame without a
// receiver does not flood the log.
TEST_F(Device, MessagesWithoutAReceiverAreDroppedWithOneWarning) {
  DeviceMessages::Send("A", "OnCameraUpdate", "");
  DeviceMessages::Send("A", "OnCameraUpdate", "");
  EXPECT_EQ(LogSink::Count("no receiver"), 1);
  EXPECT_EQ(DeviceMessages::deliveredCount(), 0);
}

TEST_F(Device, WebCameraIsSixteenPixelsUntilItHasStarted) {
  WebCamTexture cam("", 1280, 720, 12);
  EXPECT_EQ(cam.width(), 16);
  NextFrame();
  cam.Play();
  EXPECT_TRUE(cam.isPlaying());
  // Each width is read before the clock moves on, so the first is from the frame in which Play was
  // called. Start-up takes two frames: 16, 16, then the real size.
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) {
    widths.push_back(cam.width());
    NextFrame();
  }
  EXPECT_EQ(widths, (std::vector<int>{16, 16, 1280, 1280}));
  EXPECT_EQ(cam.height(), 720);
  EXPECT_EQ(cam.deviceName(), "Stand-in camera");

  // A new delivered size applies at once to a camera that is already playing, and the pixel count
  // follows it.
  WebCamTexture::SetDeliveredSize(640, 360);
  EXPECT_EQ(cam.width(), 640);
  EXPECT_EQ(cam.GetPixels32().size(), 640u * 360u);
}

TEST_F(Device, WebCameraUpdatesAtItsFrameRateWhilePlaying) {
  // With no start-up delay, all 30 frames can count as updates.
  WebCamTexture::SetStartupFrames(0);
  struct Case {
    int fps;
    int expected;
  };
  // Thirty frames of 1/30 s make one second, so the updates equal the camera's rate. At 60 they
  // stop at 30, because a frame can report at most one update.
  for (const Case c : {Case{12, 12}, Case{30, 30}, Case{60, 30}, Case{1, 1}}) {
    GameClock::Instance() = GameClock{};
    WebCamTexture cam("", 32, 16, c.fps);
    cam.Play();
    int updates = 0;
    for (int i = 0; i < 30; ++i) {
      NextFrame();
      updates += cam.didUpdateThisFrame();
    }
    EXPECT_EQ(updates, c.expected) << c.fps;
    cam.Pause();
    EXPECT_FALSE(cam.isPlaying());
    // A paused camera must report no update for a full second, long enough for even the 1 fps
    // camera to have had one due.
    for (int i = 0; i < 30; ++i) {
      NextFrame();
      EXPECT_FALSE(cam.didUpdateThisFrame()) << c.fps;
    }
  }
}

TEST_F(Device, WebCameraWithoutTheDeviceNeverPlays) {
  WebCamTexture named("USB_Camera", 1280, 720, 12);
  named.Play();
  EXPECT_FALSE(named.isPlaying());
  EXPECT_TRUE(LogSink::Contains("no camera device named \"USB_Camera\""));

  WebCamTexture::SetDevices({});
  WebCamTexture any;
  any.Play();
  EXPECT_FALSE(any.isPlaying());
  // Five frames are more than the default start-up of two, so a width still at 16 shows that the
  // camera never started.
  for (int i = 0; i < 5; ++i) NextFrame();
  EXPECT_EQ(any.width(), 16);
  EXPECT_FALSE(any.didUpdateThisFrame());

  // The device is looked up when Play is called, so the same object that failed before can play
  // once its device is present.
  WebCamTexture::SetDevices({{"front", true}, {"USB_Camera", false}});
  named.Play();
  EXPECT_TRUE(named.isPlaying());
}

TEST_F(Device, WebCameraPixelsComeFromTheSourceAndHoldWhilePaused) {
  WebCamTexture::SetStartupFrames(0);
  // At 30 fps each game frame brings a new picture, so one NextFrame is enough to change the
  // pixels.
  WebCamTexture cam("", 4, 2, 30);
  cam.Play();
  NextFrame();
  auto first = cam.GetPixels32();
  ASSERT_EQ(first.size(), 8u);
  // Reading twice within a frame must give the same picture: the source moves on with the clock,
  // not with each read.
  EXPECT_EQ(first, cam.GetPixels32());
  NextFrame();
  auto second = cam.GetPixels32();
  EXPECT_NE(first, second);
  cam.Pause();
  NextFrame();
  EXPECT_EQ(cam.GetPixels32(), second);
}

TEST_F(Device, UrlsAreRecordedAndOnlyPlainWebAddressesAreLaunchable) {
  // Open records and logs each address even with the launcher off and even if it is not
  // launchable; IsLaunchable is a separate question.
  EXPECT_FALSE(Urls::launcherEnabled());
  Urls::Open("https://example.org/campaign");
  Urls::Open("javascript:alert(1)");
  EXPECT_EQ(Urls::Opened(), (std::vector<std::string>{"https://example.org/campaign", "javascript:alert(1)"}));
  EXPECT_EQ(LogSink::Count("OpenURL: "), 2) << "one line for each page handed over";
  EXPECT_TRUE(LogSink::Contains("OpenURL: https://example.org/campaign"));
  struct Case {
    const char* url;
    bool launchable;
  };
  // Launchable means http or https in either letter case, with something after the slashes and no
  // space or line break anywhere, leading ones included.
  const Case cases[] = {
      {"https://example.org/a?b=c", true}, {"http://example.org", true},  {"HTTPS://EXAMPLE.ORG", true},
      {"https://", false},                 {"ftp://example.org", false},  {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},      {"--help", false},             {"https://a b", false},
      {"https://a\nb", false},             {" https://example.org", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Urls::IsLaunchable(c.url), c.launchable) << c.url;
}

// A stand-in left changed by one test must not leak into the next.
TEST_F(Device, ResetPutsEveryStandInBack) {
  SystemInfo::SetDeviceModel("HUAWEI 503HW");
  Permission::SetCameraGranted(false);
  JavaBridge::SetAvailable(false);
  JavaBridge::Register("x.Y", {});
  JavaFakes::SetUsedMemoryKb(1);
  Camera2API::SetSizeDelayFrames(9);
  WebCamTexture::SetDevices({});
  Urls::Open("https://example.org");
  Urls::SetLauncherEnabled(true);
  Analytics::LogEvent("App", "Launch", "", -1);
  Profiler::SetManagedHeapSize(0);
  DeviceMessages::SetSender([](const std::string&, const std::string&, const std::string&) {});

  DeviceStandIns::Reset();

  EXPECT_EQ(SystemInfo::deviceModel(), "Desktop stand-in");
  EXPECT_TRUE(Permission::cameraGranted());
  EXPECT_TRUE(JavaBridge::available());
  EXPECT_TRUE(JavaClass("x.Y").IsNull());
  EXPECT_NE(JavaFakes::usedMemoryKb(), 1);
  EXPECT_EQ(JavaBridge::callCount("x.Y", "anything"), 0);
  EXPECT_EQ(WebCamTexture::devices().size(), 1u);
  EXPECT_TRUE(Urls::Opened().empty());
  EXPECT_FALSE(Urls::launcherEnabled());
  EXPECT_TRUE(Analytics::Events().empty());
  EXPECT_GT(Profiler::managedHeapSize(), 0);
  EXPECT_EQ(DeviceMessages::deliveredCount(), 0);
  // The log is emptied so that the warning must come from this send, which shows that the sender
  // installed above is gone.
  LogSink::Clear();
  DeviceMessages::Send("A", "B", "");
  EXPECT_TRUE(LogSink::Contains("no receiver"));
}

}  // namespace
