#include "screens/settings/SettingContent.h"

void SettingContent::ResetContent() {}
