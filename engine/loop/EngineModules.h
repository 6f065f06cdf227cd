#pragma once

class Engine;

// Plugs the engine modules' per-frame work and their resets into an engine: every headless engine and the program
// call it once.
void InstallEngineModules(Engine& engine);
