#pragma once

class Transform;

// The screens of the UI layer, one builder each; each builds its screen's objects under the layer and fills the
// fields of its screen object under "States".
namespace ScreenBuilders {

// "Notice": backdrops and the tappable notice with its picture.
void BuildNotice(Transform* ui);
// "Title": backdrops, the logo and the start button.
void BuildTitle(Transform* ui);
// "Intro": backdrops, the slides and the skip and next buttons.
void BuildIntro(Transform* ui);
// "Ending": backdrops, the slides, the announcement with its skip button and the master certificate.
void BuildEnding(Transform* ui);

}  // namespace ScreenBuilders
