#pragma once

class GameObject;
class Transform;

// Builds "Debug" with the information overlay "DebugInfo" (system information, frame rate, free text, the used
// memory and the profiler's counters) under overlay and returns it; the texts take no touches.
GameObject* BuildDebugLayer(Transform* overlay);
