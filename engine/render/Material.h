#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// The look of a surface: a named shader and its named float and colour values. Materials are shared through
// shared_ptr; a renderer's own copy is made with Instantiate.
class Material {
 public:
  explicit Material(std::string name = "Material", std::string shader = "Standard");

  // A copy of source with every value, named source's name + " (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& source);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The shader's name ("Standard", "Unlit", "Shadow", ...).
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  // A named float ("_Rotation"); 0 when never set.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // A named colour; white when never set.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  // True when the float or colour was set on this material.
  bool HasProperty(std::string_view property) const;

  // True when this material was made by Instantiate.
  bool isInstance() const { return isInstance_; }
  // True once the material has been destroyed; a destroyed material is left to its last holder.
  bool destroyed() const { return destroyed_; }
  void Destroy() { destroyed_ = true; }

 private:
  std::string name_;
  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  bool isInstance_ = false;
  bool destroyed_ = false;
};
