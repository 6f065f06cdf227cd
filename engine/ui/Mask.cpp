/*
 * Reports masks made or destroyed, so cached component lists get refreshed.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/UiModule.h"

Mask::Mask() { UiModule::ComponentsChanged(); }

Mask::~Mask() { UiModule::ComponentsChanged(); }
