/*
 * Schedules its own object's destruction at Start, with lifeTime as delay.
 */
#include "core/DestroyByTime.h"

#include "engine/scene/GameObject.h"

void DestroyByTime::Start() { Destroy(gameObject(), lifeTime); }
