#include "viewer/state/settings.h"

BrowserSettings settings;
