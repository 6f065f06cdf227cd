#pragma once
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

// Every vocabulary enum names its values in order, 0 first; the table gives the name of each number.
template <typename T>
struct EnumTraits;

#define VEXBIT_ENUM_NAMES(Type, ...)                                                      \
  template <>                                                                             \
  struct EnumTraits<Type> {                                                               \
    static constexpr std::string_view names[] = {__VA_ARGS__};                            \
    static constexpr int32_t count = static_cast<int32_t>(std::size(names));             \
  }

// Turning names into enum values and back.
struct EnumCommon {
  // The value's name, or "" for a number outside the enum.
  template <typename T>
  static std::string_view Name(T value) {
    auto i = static_cast<int32_t>(value);
    if (i < 0 || i >= EnumTraits<T>::count) return {};
    return EnumTraits<T>::names[i];
  }

  // True when the number is one of the enum's values.
  template <typename T>
  static bool IsDefined(int32_t number) {
    return number >= 0 && number < EnumTraits<T>::count;
  }

  // Turns a value name into T; false and T's default when nothing matches or the name is empty.
  template <typename T>
  static bool TryParse(std::string_view name, bool ignoreCase, T& result) {
    result = T{};
    if (name.empty()) return false;
    for (int32_t i = 0; i < EnumTraits<T>::count; ++i) {
      if (Equal(EnumTraits<T>::names[i], name, ignoreCase)) {
        result = static_cast<T>(i);
        return true;
      }
    }
    return false;
  }

  // The same, ignoring letter case.
  template <typename T>
  static bool TryParse(std::string_view name, T& result) {
    return TryParse(name, true, result);
  }

 private:
  static bool Equal(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (ignoreCase) {
        x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
        y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
      }
      if (x != y) return false;
    }
    return true;
  }
};
