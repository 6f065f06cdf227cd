#pragma once

class Transform;

// The game screen's command panel under "UI/Game", in draw order: the column set "CommandPanelTab", the shot bar
// "ShutterBar", the shot shutter, OK and cancel buttons, "ABButtons" and the "PlayPauseIndicator".
void BuildCommandPanel(Transform* game);
