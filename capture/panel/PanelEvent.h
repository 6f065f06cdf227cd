#pragma once
#include "engine/rx/Event.h"

class Component;

// A click relayed by the command panel's widgets: handlers are told the sender (the widget that relays it, or the
// control that was used) and nothing more.
using PanelEvent = Event<Component*>;
