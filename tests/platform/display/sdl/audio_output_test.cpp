// The host's sound device as the programs open it, with SDL choosing the driver as it does for a
// user. The test machines have no sound card: there, opening it must stay quiet.
#include "platform/display/sdl/detail/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sdl {
namespace {

TEST(AudioOutput, OpeningTheDefaultDeviceWritesNothingToStandardError) {
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> driver = chosen ? std::optional<std::string>(chosen) : std::nullopt;
  unsetenv("SDL_AUDIODRIVER");
  testing::internal::CaptureStderr();
  { AudioOutput output; }
  std::string errors = testing::internal::GetCapturedStderr();
  if (driver) setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace sdl
