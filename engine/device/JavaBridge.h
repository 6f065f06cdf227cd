#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// A Java byte array as the bridge hands it over: shared and never changed after it is made.
using JavaBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A handle to a Java object of the stand-in bridge; null when the object is missing or released.
class JavaObject {
 public:
  JavaObject() = default;
  // A live object of the class, for fake classes to hand out.
  static JavaObject Make(std::string className, std::string name);
  // True for a missing or released object.
  bool IsNull() const { return !data_; }
  // The object's Java class and its name, for fakes and tests; empty when null.
  std::string className() const;
  std::string name() const;
  // Lets the object go; counted by the bridge. Releasing a null handle does nothing.
  void Release();
  bool operator==(const JavaObject& o) const { return data_ == o.data_; }

 private:
  struct Data {
    std::string className;
    std::string name;
  };
  std::shared_ptr<const Data> data_;
};

// An argument or result of a Java call.
class JavaValue {
 public:
  using Data = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject, JavaBytes>;
  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool v) : data_(v) {}
  JavaValue(int32_t v) : data_(v) {}
  JavaValue(int64_t v) : data_(v) {}
  JavaValue(float v) : data_(v) {}
  JavaValue(double v) : data_(v) {}
  JavaValue(const char* v) : data_(std::string(v)) {}
  JavaValue(std::string v) : data_(std::move(v)) {}
  JavaValue(JavaObject v) : data_(std::move(v)) {}
  JavaValue(JavaBytes v) : data_(std::move(v)) {}

  // True for null, a null object and a null byte array.
  bool IsNull() const;
  // The value itself, for fakes that look at their arguments closely.
  const Data& data() const { return data_; }
  // Typed reads: nullopt when the value holds another kind (whole numbers widen, floats convert).
  std::optional<int64_t> AsInt() const;
  std::optional<double> AsNumber() const;
  std::optional<std::string> AsString() const;
  JavaObject AsObject() const;
  JavaBytes AsBytes() const;

 private:
  Data data_;
};

// The arguments of a Java call.
using JavaArgs = std::vector<JavaValue>;

// A fake Java class: its static methods and static fields.
struct JavaFakeClass {
  std::map<std::string, std::function<JavaValue(const JavaArgs&)>> methods;
  std::map<std::string, std::function<JavaValue()>> fields;
};

// One recorded call or field read.
struct JavaCall {
  std::string className;
  std::string member;
  JavaArgs args;
};

// A Java class looked up through the bridge; null (with a warning) when the bridge or the class is missing.
class JavaClass {
 public:
  explicit JavaClass(std::string name);
  // A handle is owned by one holder at a time, so that each release matches one lookup.
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;
  JavaClass(JavaClass&& other) noexcept;
  JavaClass& operator=(JavaClass&& other) noexcept;
  // True when the class was not found, or has been released.
  bool IsNull() const { return !found_; }
  // The Java class name asked for.
  const std::string& name() const { return name_; }

  // Calls a static method; a missing class or method, or a result of another kind, gives R's empty value.
  template <typename R = void, typename... A>
  R CallStatic(const std::string& method, A&&... args) {
    JavaValue result = Invoke(method, JavaArgs{JavaValue(std::forward<A>(args))...});
    if constexpr (!std::is_void_v<R>) return Convert<R>(result, method);
  }
  // Reads a static field, like CallStatic.
  template <typename R>
  R GetStatic(const std::string& field) {
    return Convert<R>(Read(field), field);
  }
  // Lets the class handle go; counted by the bridge. Calls afterwards give empty values.
  void Release();

 private:
  JavaValue Invoke(const std::string& method, JavaArgs args);
  JavaValue Read(const std::string& field);
  template <typename R>
  R Convert(const JavaValue& v, const std::string& member) const;
  void WarnKind(const std::string& member, const char* kind) const;

  std::string name_;
  bool found_ = false;
};

template <typename R>
R JavaClass::Convert(const JavaValue& v, const std::string& member) const {
  if (v.IsNull()) return R{};
  if constexpr (std::is_same_v<R, bool>) {
    if (auto* b = std::get_if<bool>(&v.data())) return *b;
    WarnKind(member, "bool");
  } else if constexpr (std::is_integral_v<R>) {
    if (auto i = v.AsInt()) return static_cast<R>(*i);
    WarnKind(member, "whole number");
  } else if constexpr (std::is_floating_point_v<R>) {
    if (auto d = v.AsNumber()) return static_cast<R>(*d);
    WarnKind(member, "number");
  } else if constexpr (std::is_same_v<R, std::string>) {
    if (auto s = v.AsString()) return *s;
    WarnKind(member, "string");
  } else if constexpr (std::is_same_v<R, JavaObject>) {
    if (auto o = v.AsObject(); !o.IsNull()) return o;
    WarnKind(member, "object");
  } else if constexpr (std::is_same_v<R, JavaBytes>) {
    if (auto b = v.AsBytes()) return b;
    WarnKind(member, "byte array");
  } else {
    static_assert(std::is_same_v<R, JavaValue>, "unsupported Java result type");
    return v;
  }
  return R{};
}

// The stand-in Java bridge: a registry of fake classes, whether the bridge exists, and what was called.
namespace JavaBridge {
// Off means the platform has no Java bridge: every class is null.
void SetAvailable(bool on);
bool available();
// Adds or replaces a fake class.
void Register(const std::string& className, JavaFakeClass fake);
// Removes a fake class.
void Unregister(const std::string& className);
// The latest calls and field reads (the last few thousand), in order, failed ones included.
std::vector<JavaCall> calls();
// How many calls or reads of the class's member were made.
int callCount(const std::string& className, const std::string& member);
// Handles handed out (classes found and objects returned) and handles released.
int handlesObtained();
int handlesReleased();
// Back to the built-in fakes, the bridge available and nothing recorded.
void Reset();
}  // namespace JavaBridge
