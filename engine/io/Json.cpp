#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace {
using njson = nlohmann::ordered_json;

const JsonValue& NullNode() {
  static const JsonValue null;
  return null;
}

JsonValue FromN(const njson& n) {
  switch (n.type()) {
    case njson::value_t::boolean: return JsonValue(n.get<bool>());
    case njson::value_t::number_integer: return JsonValue(n.get<int64_t>());
    case njson::value_t::number_unsigned: {
      auto u = n.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) return JsonValue(static_cast<int64_t>(u));
      return JsonValue(static_cast<double>(u));
    }
    case njson::value_t::number_float: return JsonValue(n.get<double>());
    case njson::value_t::string: return JsonValue(n.get<std::string>());
    case njson::value_t::array: {
      JsonValue a = JsonValue::MakeArray();
      for (const auto& e : n) a.Append(FromN(e));
      return a;
    }
    case njson::value_t::object: {
      JsonValue o = JsonValue::MakeObject();
      for (auto it = n.begin(); it != n.end(); ++it) o.Set(it.key(), FromN(it.value()));
      return o;
    }
    default: return JsonValue();
  }
}

njson ToN(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Bool: return njson(v.AsBool());
    case JsonValue::Type::Int: return njson(v.AsInt());
    case JsonValue::Type::Double: return njson(v.AsDouble());
    case JsonValue::Type::String: return njson(v.AsString());
    case JsonValue::Type::Array: {
      njson a = njson::array();
      for (const auto& e : v.items()) a.push_back(ToN(e));
      return a;
    }
    case JsonValue::Type::Object: {
      njson o = njson::object();
      for (const auto& [k, e] : v.members()) o[k] = ToN(e);
      return o;
    }
    default: return njson(nullptr);
  }
}
}  // namespace

JsonValue JsonValue::MakeArray() {
  JsonValue v;
  v.data_ = Array{};
  return v;
}

JsonValue JsonValue::MakeObject() {
  JsonValue v;
  v.data_ = Object{};
  return v;
}

bool JsonValue::AsBool(bool fallback) const {
  if (auto p = std::get_if<bool>(&data_)) return *p;
  return fallback;
}

int64_t JsonValue::AsInt(int64_t fallback) const {
  if (auto p = std::get_if<int64_t>(&data_)) return *p;
  return fallback;
}

double JsonValue::AsDouble(double fallback) const {
  if (auto p = std::get_if<double>(&data_)) return *p;
  if (auto p = std::get_if<int64_t>(&data_)) return static_cast<double>(*p);
  return fallback;
}

std::string JsonValue::AsString(std::string fallback) const {
  if (auto p = std::get_if<std::string>(&data_)) return *p;
  return fallback;
}

size_t JsonValue::size() const {
  if (auto p = std::get_if<Array>(&data_)) return p->size();
  if (auto p = std::get_if<Object>(&data_)) return p->size();
  return 0;
}

const JsonValue& JsonValue::operator[](size_t index) const {
  if (auto p = std::get_if<Array>(&data_); p && index < p->size()) return (*p)[index];
  return NullNode();
}

const JsonValue::Array& JsonValue::items() const {
  static const Array empty;
  if (auto p = std::get_if<Array>(&data_)) return *p;
  return empty;
}

void JsonValue::Append(JsonValue v) {
  if (!IsArray()) data_ = Array{};
  std::get<Array>(data_).push_back(std::move(v));
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (auto p = std::get_if<Object>(&data_))
    for (const auto& m : *p)
      if (m.first == key) return &m.second;
  return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  const JsonValue* v = Find(key);
  return v ? *v : NullNode();
}

const JsonValue::Object& JsonValue::members() const {
  static const Object empty;
  if (auto p = std::get_if<Object>(&data_)) return *p;
  return empty;
}

void JsonValue::Set(std::string_view key, JsonValue v) {
  if (!IsObject()) data_ = Object{};
  auto& obj = std::get<Object>(data_);
  for (auto& m : obj)
    if (m.first == key) {
      m.second = std::move(v);
      return;
    }
  obj.emplace_back(std::string(key), std::move(v));
}

// Deep nesting would recurse without bound while converting; no document of the game nests this deep.
static bool TooDeep(std::string_view text) {
  constexpr int kMaxDepth = 256;
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

JsonParseResult JsonParse(std::string_view text) {
  JsonParseResult result;
  if (TooDeep(text)) {
    result.error = "nesting too deep";
    return result;
  }
  try {
    njson n = njson::parse(text.begin(), text.end());
    result.value = FromN(n);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

std::string JsonWrite(const JsonValue& value) {
  try {
    return ToN(value).dump(-1, ' ', false, njson::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}
