#pragma once
#include "capture/bridge/VexbitPluginBase.h"

// The detector bridge of an iOS build: the base with nothing added; it never starts a camera and never reports a
// detection.
class OCVPlugin_iOS : public VexbitPluginBase {};
