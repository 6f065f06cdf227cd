/*
 * Keeps each layout controller listed with UiModule for its lifetime, and reports its creation and
 * destruction as a component change.
 */
#include "engine/ui/LayoutController.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

LayoutController::LayoutController() {
  UiModule::AddLayout(this);
  UiModule::ComponentsChanged();
}

LayoutController::~LayoutController() {
  UiModule::RemoveLayout(this);
  UiModule::ComponentsChanged();
}

RectTransform* LayoutController::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
