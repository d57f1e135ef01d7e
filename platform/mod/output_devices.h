#pragma once
// The sound outputs the kit drives, and how each one sounds: the module is mixed at the rate the
// program asks for, in the device's resolution, and reaches the PC's mix as that device plays it.
#include <cstdint>
#include <string>
#include <vector>

namespace mod_kit {

struct OutputDevice {
  uint8_t number;
  std::string name;
};

// The speaker always; a D/A converter on each parallel port the BIOS lists (two of them also as a
// stereo pair); the Sound Blaster when its DSP answers a reset.
std::vector<OutputDevice> FindDevices();
// The devices ModInit found.
const std::vector<OutputDevice>& InitialisedDevices();

struct DeviceSound;

// One device playing: takes the module's 8-bit unsigned samples at `rate` (two a frame when
// Stereo) and holds each as the device does until the next, shaped by the device.
class DeviceOutput {
 public:
  DeviceOutput(uint8_t device, int rate);
  bool Stereo() const;
  // Host frames for one device frame left and right (signed 8-bit); called once per device frame.
  void Take(int8_t left, int8_t right);
  // The held sound as one host stereo frame.
  void Emit(int16_t* frame);
  double DeviceFramesPerHostFrame() const { return step_; }

 private:
  const DeviceSound& sound_;
  double step_;
  int pulseLevels_;
  double pole_;                  // of the device's filter
  double left_ = 0, right_ = 0;  // the held values, -1..1
  double filtered_ = 0;          // the filter's state
};

}  // namespace mod_kit
