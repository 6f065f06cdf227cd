#include "engine/ui/LayoutController.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

LayoutController::LayoutController() { UiModule::AddLayout(this); }

LayoutController::~LayoutController() { UiModule::RemoveLayout(this); }

RectTransform* LayoutController::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
