#pragma once
#include "engine/media/AudioSource.h"
#include "engine/tween/Tween.h"

namespace tw {
// Fades a source's volume to end over duration seconds; the tween dies silently with the source's object.
// A null source gives an empty handle and a warning.
Tween Volume(AudioSource* source, float end, float duration);
}  // namespace tw
