/*
 * Holds the shared settings; numbers start at zero and strings empty.
 */
#include "viewer/browser/settings.h"

BrowserSettings settings;
