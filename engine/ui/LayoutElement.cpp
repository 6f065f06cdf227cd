/*
 * Tells UiModule that components changed when a layout element is created or destroyed.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UiModule.h"

LayoutElement::LayoutElement() { UiModule::ComponentsChanged(); }

LayoutElement::~LayoutElement() { UiModule::ComponentsChanged(); }
