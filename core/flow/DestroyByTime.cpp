/*
 * Reads lifeTime once, in Start, and passes it to Destroy as the delay.
 */
#include "core/flow/DestroyByTime.h"

#include "engine/scene/GameObject.h"

void DestroyByTime::Start() { Destroy(gameObject(), lifeTime); }
