/*
 * Hands the source's getter and setter to a float tween bound to the source's life token, after
 * refusing a null source.
 */
#include "engine/tween/audio/AudioTweens.h"

#include "engine/log/Log.h"

namespace tw {

Tween Volume(AudioSource* source, float end, float duration) {
  if (!source) {
    LogWarning("tw::Volume: no audio source");
    return Tween();
  }
  return Value<float>([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, end,
                      duration)
      .SetTarget(source->lifeToken());
}

}  // namespace tw
