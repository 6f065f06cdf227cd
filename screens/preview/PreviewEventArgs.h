#pragma once

// What the preview's play event carries.
struct PreviewEventArgs {
  // The help toggle's state when play was taken.
  bool useHelp = false;
};
