#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A JSON document node: null, bool, integer, double, string, array or an object that keeps its key order.
class JsonValue {
 public:
  enum class Type { Null, Bool, Int, Double, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool v) : data_(v) {}
  JsonValue(int v) : data_(static_cast<int64_t>(v)) {}
  JsonValue(int64_t v) : data_(v) {}
  JsonValue(double v) : data_(v) {}
  JsonValue(float v) : data_(static_cast<double>(v)) {}
  JsonValue(const char* v) : data_(std::string(v)) {}
  JsonValue(std::string v) : data_(std::move(v)) {}
  JsonValue(std::string_view v) : data_(std::string(v)) {}

  // An empty array node.
  static JsonValue MakeArray();
  // An empty object node.
  static JsonValue MakeObject();

  Type type() const { return static_cast<Type>(data_.index()); }
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsInt() const { return type() == Type::Int; }
  bool IsNumber() const { return type() == Type::Int || type() == Type::Double; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  // Typed reads; a node of another type gives the fallback.
  bool AsBool(bool fallback = false) const;
  int64_t AsInt(int64_t fallback = 0) const;
  double AsDouble(double fallback = 0.0) const;
  std::string AsString(std::string fallback = {}) const;

  // Array access; an index out of range or a non-array gives a shared null node.
  size_t size() const;
  const JsonValue& operator[](size_t index) const;
  const Array& items() const;
  void Append(JsonValue v);

  // Object access; Find gives nullptr for a missing key or a non-object.
  const JsonValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const JsonValue& operator[](std::string_view key) const;
  const Object& members() const;
  // Sets a key, keeping the place of an existing one and appending a new one.
  void Set(std::string_view key, JsonValue v);

  bool operator==(const JsonValue& other) const = default;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> data_;
};

// The outcome of reading a document: ok with a value, or an error text.
struct JsonParseResult {
  bool ok = false;
  JsonValue value;
  std::string error;
};

// Reads UTF-8 JSON text; never throws. Empty, truncated or trailing text is an error.
JsonParseResult JsonParse(std::string_view text);
// Writes compact JSON: no spaces or newlines, keys in insertion order, raw UTF-8.
std::string JsonWrite(const JsonValue& value);
