#pragma once

class Transform;
class WebCamController;

// Builds "RightColumn" under the game screen's root: the camera picture "CameraPicture" with the camera
// controller, the picture panel and the detector bridge, and the white "Flash" above it, authored off. Returns the
// camera controller, which the game screen keeps as its webCamController.
WebCamController* BuildCameraColumn(Transform* game);
