#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// Draws its object with a list of materials. The shared materials may be used by many renderers; asking for
// materials() gives this renderer its own copies, made once, which then replace the shared ones in its slots.
class Renderer : public Component {
 public:
  // The materials in the slots (the own copies once they exist).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
  // Fills the slots; own copies made earlier are let go (not destroyed).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first slot, or null.
  std::shared_ptr<Material> sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
  // Fills the first slot (making one when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copies, one per slot, made on the first call; later calls give the same copies.
  const std::vector<std::shared_ptr<Material>>& materials();
  // The own copy of the first slot (made on first access), or null.
  std::shared_ptr<Material> material();
  // How many own copies this renderer holds.
  int ownMaterialCount() const;
  // Destroys the own copies and empties their slots; shared materials are left alone.
  void DestroyOwnMaterials();

 private:
  std::vector<std::shared_ptr<Material>> slots_;
  std::vector<bool> own_;
};

// A renderer of a fixed mesh.
class MeshRenderer : public Renderer {};

// A renderer of a mesh bent by a skeleton (character models).
class SkinnedMeshRenderer : public Renderer {};
