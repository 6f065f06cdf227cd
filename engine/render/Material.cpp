/*
 * Stores a material's float and colour properties by name and makes separately owned copies of
 * whole materials.
 */
#include "engine/render/Material.h"

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto copy = std::make_shared<Material>(source);
  // Copying a copy adds the suffix again.
  copy->name_ = source.name_ + " (Instance)";
  copy->isInstance_ = true;
  // The flag came across with the other members, so a copy of a destroyed material needs it
  // cleared.
  copy->destroyed_ = false;
  return copy;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
  colors_.insert_or_assign(std::string(property), value);
}

bool Material::HasProperty(std::string_view property) const {
  // Tells an unset property from one set to 0 or white, which the getters cannot.
  return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}
