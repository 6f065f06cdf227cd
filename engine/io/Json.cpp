/*
 * Converts between JSON text and JsonValue trees, with nlohmann's ordered_json as the step in
 * between, so object members keep their order. JsonParse first turns away NUL bytes and deep
 * nesting, then parses and copies the tree with FromN; JsonWrite goes back through ToN. Reading a
 * value of the wrong type or a missing element gives a fallback, an empty container or a shared
 * null, while Append and Set turn the value into the container they need.
 */
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {
using njson = nlohmann::ordered_json;

// One null that lives as long as the program, so the index operators can return a reference on a
// miss and lookups can be chained through absent keys.
const JsonValue& NullNode() {
  static const JsonValue null;
  return null;
}

JsonValue FromN(const njson& n) {
  switch (n.type()) {
    case njson::value_t::boolean: return JsonValue(n.get<bool>());
    case njson::value_t::number_integer: return JsonValue(n.get<int64_t>());
    // The library reports non-negative integers as unsigned, so a plain 5 comes through here and
    // becomes an Int. Above INT64_MAX the value becomes a Double and may lose its last digits:
    // 9223372036854775809 turns into 9223372036854775808.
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

// A Double is not converted: text "2.0" is stored as a Double, so this gives the fallback, whereas
// AsDouble does accept an Int.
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

// Anything other than an array is discarded first, so appending to a string leaves an array of one
// element.
void JsonValue::Append(JsonValue v) {
  if (!IsArray()) data_ = Array{};
  std::get<Array>(data_).push_back(std::move(v));
}

// Returns nullptr only for a missing key or a non-object, so it can tell an absent member from one
// that holds null; the index operator cannot.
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

// An existing key keeps its place and gets the new value; a new key goes to the end. A value that
// is not an object loses its old content first.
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
    // Brackets inside strings do not nest, so strings are skipped; the escaped flag keeps a
    // backslashed quote from ending one early.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // 256 open levels pass and the 257th is refused.
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Line and column (from 1) of a byte offset in the text.
static std::string Where(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reader's own message without its error code and wording of its internals: what was wrong, nothing more.
static std::string Reason(const std::string& message) {
  std::string reason = message;
  // Keeps what follows the last " - ", or failing that the last ": ", so "x: y - z" becomes "z".
  // The bracketed prefix is still there only when neither was found, and is then cut below.
  if (size_t dash = reason.rfind(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
  else if (size_t colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
  if (size_t bracket = reason.find("] "); reason.starts_with("[json.") && bracket != std::string::npos)
    reason = reason.substr(bracket + 2);
  return reason;
}

JsonParseResult JsonParse(std::string_view text) {
  JsonParseResult result;
  // The reader stops at a NUL byte as if the text ended there, which would let anything after it pass unread.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = Where(text, nul) + ": a NUL byte";
    return result;
  }
  if (TooDeep(text)) {
    result.error = "nesting too deep";
    return result;
  }
  try {
    // Parsing throws on bad input; ok is set only after the conversion too has finished, so it
    // stays false on every failure.
    njson n = njson::parse(text.begin(), text.end());
    result.value = FromN(n);
    result.ok = true;
  } catch (const njson::parse_error& e) {
    // The reader counts the byte it failed on; a message names the one before it as the last one read.
    result.error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e.what());
  } catch (const std::exception& e) {
    // Other errors carry no byte offset, such as a number too large for a double, so the message
    // has no position.
    result.error = Reason(e.what());
  }
  return result;
}

std::string JsonWrite(const JsonValue& value) {
  try {
    // Writes compact text on one line and leaves non-ASCII characters as UTF-8. Invalid UTF-8 is
    // replaced by U+FFFD instead of throwing, and a NaN or infinite number comes out as null.
    return ToN(value).dump(-1, ' ', false, njson::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}
