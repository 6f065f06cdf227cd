// Keeps the game library buildable before its first subsystem lands.
