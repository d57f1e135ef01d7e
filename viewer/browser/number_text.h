#pragma once
// Numbers as the screens print them: a blank before a number that is not negative, as STR$ does.
#include <cstdint>
#include <string>

std::string NumberText(int32_t n);
