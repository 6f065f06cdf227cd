#pragma once

class Transform;

// The game screen's command panel under "UI/Game", in draw order: the column set "CommandPanelTab", the shot bar
// "ShutterBar", the shot shutter, OK and cancel buttons, "ABButtons" and the "PlayPauseIndicator".
void BuildCommandPanel(Transform* game);

// Gives the hint window's content, "HintWindow/HintContent" with its pictures "SliderImage" and "HintImage", the
// component that sizes it; a scene without the hint window is left as it is.
void AttachHintContent();
