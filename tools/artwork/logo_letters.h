#pragma once
// The group's logo lettering: block capitals 20 pixels tall, for the half-block pictures.
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

constexpr int kLogoHeight = 20;

// The word as rows of '#' (letter) and '.' (not), its letters gap pixels apart.
std::vector<std::string> LogoWord(std::string_view word, int gap);

}  // namespace artwork
