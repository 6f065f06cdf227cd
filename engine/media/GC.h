#pragma once

// The game's requests to collect garbage; nothing to collect here, so they are only counted.
class GC {
 public:
  // Records one request.
  static void Collect();
  // Requests since the last reset.
  static int collectCount();
  static void Reset();
};
