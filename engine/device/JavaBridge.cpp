/*
 * Answers Java-style class lookups, method calls and field reads from a table of registered fakes.
 * A JavaClass checks the table when it is made, and Invoke and Read look the member up again on
 * each use, record it and run the fake outside the lock. The registry also tallies handles
 * obtained and released, so that a caller's balance can be checked. Failures are logged and yield
 * an empty value rather than an exception.
 */
#include "engine/device/JavaBridge.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/device/JavaFakes.h"
#include "engine/log/Log.h"

namespace {

struct Registry {
  std::mutex lock;
  bool available = true;
  std::map<std::string, JavaFakeClass> classes = JavaFakes::BuiltIns();
  // The latest calls, for tests to inspect; the counts stay exact however long the game runs.
  std::deque<JavaCall> calls;
  std::map<std::pair<std::string, std::string>, int> counts;
  int obtained = 0;
  int released = 0;
};

Registry& TheRegistry() {
  // Never deleted, so handles released during static destruction still find a live registry.
  static Registry* registry = new Registry;
  return *registry;
}

constexpr size_t kKeptCalls = 4096;

// The caller must hold the registry lock, since this changes both the counts and the call list.
void Record(Registry& r, const std::string& className, const std::string& member, const JavaArgs& args) {
  ++r.counts[{className, member}];
  r.calls.push_back({className, member, args});
  // The 4097th call pushes out the oldest one, which bounds memory; counts are not reduced.
  if (r.calls.size() > kKeptCalls) r.calls.pop_front();
}

void CountRelease() {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  ++r.released;
}

// Records a result object as a handle handed out to the caller.
JavaValue HandOut(JavaValue v) {
  // Only a non-null object counts as a handle; numbers, strings, bytes and null objects need no
  // release.
  if (auto* o = std::get_if<JavaObject>(&v.data()); o && !o->IsNull()) {
    auto& r = TheRegistry();
    std::lock_guard guard(r.lock);
    ++r.obtained;
  }
  return v;
}

}  // namespace

JavaObject JavaObject::Make(std::string className, std::string name) {
  JavaObject o;
  o.data_ = std::make_shared<const Data>(Data{std::move(className), std::move(name)});
  return o;
}

std::string JavaObject::className() const { return data_ ? data_->className : std::string(); }
std::string JavaObject::name() const { return data_ ? data_->name : std::string(); }

void JavaObject::Release() {
  // A second release finds no data and returns, so one handle is never counted twice.
  if (!data_) return;
  data_.reset();
  CountRelease();
}

bool JavaValue::IsNull() const {
  // Nothing at all, a null object and a missing byte buffer are null. A 0, an empty string and a
  // present but empty buffer are not.
  if (std::holds_alternative<std::monostate>(data_)) return true;
  if (auto* o = std::get_if<JavaObject>(&data_)) return o->IsNull();
  if (auto* b = std::get_if<JavaBytes>(&data_)) return !*b;
  return false;
}

// Accepts both integer widths but converts nothing else: a float of 3.0 gives no value here, while
// AsNumber accepts it.
std::optional<int64_t> JavaValue::AsInt() const {
  if (auto* i = std::get_if<int32_t>(&data_)) return *i;
  if (auto* l = std::get_if<int64_t>(&data_)) return *l;
  return std::nullopt;
}

std::optional<double> JavaValue::AsNumber() const {
  if (auto i = AsInt()) return static_cast<double>(*i);
  if (auto* f = std::get_if<float>(&data_)) return *f;
  if (auto* d = std::get_if<double>(&data_)) return *d;
  return std::nullopt;
}

std::optional<std::string> JavaValue::AsString() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  return std::nullopt;
}

JavaObject JavaValue::AsObject() const {
  if (auto* o = std::get_if<JavaObject>(&data_)) return *o;
  return {};
}

JavaBytes JavaValue::AsBytes() const {
  if (auto* b = std::get_if<JavaBytes>(&data_)) return *b;
  return nullptr;
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
  auto& r = TheRegistry();
  {
    std::lock_guard guard(r.lock);
    // Availability and the class are checked under one lock, so found_ and the obtained count
    // agree with a single state of the registry.
    if (r.available && r.classes.count(name_)) {
      found_ = true;
      ++r.obtained;
      return;
    }
  }
  // Runs after the lock is released because available() takes the same mutex. The handle stays
  // usable: calls on it warn and return empty values.
  LogWarning(JavaBridge::available() ? "JavaBridge: class not found: " + name_
                                     : "JavaBridge: no Java bridge on this platform: " + name_);
}

JavaClass::JavaClass(JavaClass&& other) noexcept : name_(std::move(other.name_)), found_(other.found_) {
  // The handle moves rather than doubles: the source no longer counts as found, so one obtained
  // class gives at most one release.
  other.found_ = false;
}

JavaClass& JavaClass::operator=(JavaClass&& other) noexcept {
  // Without this check, moving a handle onto itself would clear found_ and lose its release.
  if (this != &other) {
    name_ = std::move(other.name_);
    found_ = other.found_;
    other.found_ = false;
  }
  return *this;
}

void JavaClass::Release() {
  if (!found_) return;
  // Besides stopping a second count, this makes later calls through the handle warn and return
  // nothing.
  found_ = false;
  CountRelease();
}

JavaValue JavaClass::Invoke(const std::string& method, JavaArgs args) {
  auto& r = TheRegistry();
  std::function<JavaValue(const JavaArgs&)> fn;
  {
    std::lock_guard guard(r.lock);
    // Recorded before the lookup, so calls to unknown methods or on missing classes are counted
    // too.
    Record(r, name_, method, args);
    if (found_ && r.available) {
      auto cls = r.classes.find(name_);
      if (cls != r.classes.end()) {
        auto m = cls->second.methods.find(method);
        // The function is copied, so it stays valid if the class is unregistered or replaced while
        // it runs.
        if (m != cls->second.methods.end()) fn = m->second;
      }
    }
  }
  if (!found_) {
    LogWarning("JavaBridge: call on a missing or released class: " + name_ + "." + method);
    return {};
  }
  if (!fn) {
    LogWarning("JavaBridge: method not found: " + name_ + "." + method);
    return {};
  }
  // Called outside the lock: a fake may call the bridge again.
  return HandOut(fn(args));
}

JavaValue JavaClass::Read(const std::string& field) {
  auto& r = TheRegistry();
  std::function<JavaValue()> fn;
  {
    std::lock_guard guard(r.lock);
    // Field reads share the tally with method calls, so a field and a method of the same name on
    // one class add up to one count.
    Record(r, name_, field, {});
    if (found_ && r.available) {
      auto cls = r.classes.find(name_);
      if (cls != r.classes.end()) {
        auto f = cls->second.fields.find(field);
        if (f != cls->second.fields.end()) fn = f->second;
      }
    }
  }
  if (!found_) {
    LogWarning("JavaBridge: field read on a missing or released class: " + name_ + "." + field);
    return {};
  }
  if (!fn) {
    LogWarning("JavaBridge: field not found: " + name_ + "." + field);
    return {};
  }
  return HandOut(fn());
}

void JavaClass::WarnKind(const std::string& member, const char* kind) const {
  LogWarning("JavaBridge: " + name_ + "." + member + " did not give a " + kind);
}

namespace JavaBridge {

void SetAvailable(bool on) {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // Handles already obtained stay found, but their calls then resolve to no function and warn that
  // the member was not found.
  r.available = on;
}

bool available() {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  return r.available;
}

void Register(const std::string& className, JavaFakeClass fake) {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // Replaces a fake already registered under this name as a whole; methods of the old one are not
  // merged in. Existing handles use the new fake from their next call.
  r.classes[className] = std::move(fake);
}

void Unregister(const std::string& className) {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  r.classes.erase(className);
}

std::vector<JavaCall> calls() {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  return {r.calls.begin(), r.calls.end()};
}

int callCount(const std::string& className, const std::string& member) {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // Uses find rather than indexing, so asking about a member that was never called adds no entry.
  auto it = r.counts.find({className, member});
  return it == r.counts.end() ? 0 : it->second;
}

int handlesObtained() {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  return r.obtained;
}

int handlesReleased() {
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  return r.released;
}

void Reset() {
  // The fakes are built before the lock is taken, so nothing that runs while building them can
  // wait on the registry's mutex.
  auto builtIns = JavaFakes::BuiltIns();
  auto& r = TheRegistry();
  std::lock_guard guard(r.lock);
  r.available = true;
  r.classes = std::move(builtIns);
  r.calls.clear();
  r.counts.clear();
  // A handle kept across a reset still adds its release to the new tally, so release handles first
  // if the balance matters.
  r.obtained = 0;
  r.released = 0;
}

}  // namespace JavaBridge
