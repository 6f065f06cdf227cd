/*
 * Fills material slots and swaps shared materials for own copies on demand; own_ parallels slots_
 * and marks which slots hold copies.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots_ = std::move(materials);
  own_.assign(slots_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (slots_.empty()) {
    slots_.push_back(std::move(material));
    own_.push_back(false);
    return;
  }
  slots_.front() = std::move(material);
  // A flag left true would make DestroyOwnMaterials destroy this shared material.
  own_.front() = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Slots {A, null} become {copy of A, null} with flags {true, false}; a second call copies
    // nothing.
    if (own_[i] || !slots_[i]) continue;
    slots_[i] = Material::Instantiate(*slots_[i]);
    own_[i] = true;
  }
  return slots_;
}

std::shared_ptr<Material> Renderer::material() {
  if (slots_.empty()) return nullptr;
  if (!own_.front() && slots_.front()) {
    slots_.front() = Material::Instantiate(*slots_.front());
    own_.front() = true;
  }
  return slots_.front();
}

int Renderer::ownMaterialCount() const { return static_cast<int>(std::count(own_.begin(), own_.end(), true)); }

void Renderer::DestroyOwnMaterials() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!own_[i]) continue;
    if (slots_[i]) slots_[i]->Destroy();
    // Drops only this renderer's pointer; other holders still see the material, now marked
    // destroyed.
    slots_[i] = nullptr;
    own_[i] = false;
  }
}
