/*
 * Formats integers for the screens: 64 becomes " 64", -3 stays "-3".
 */
#include "viewer/browser/number_text.h"

std::string NumberText(int32_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }
