#pragma once
// The attribute controller (3C0h index/data through one flip-flop, 3C1h read): the palette that
// turns a text attribute colour or a 16-colour pixel into a DAC index, blink and line graphics.
#include <array>
#include <cstdint>

namespace vga::attribute_controller {

constexpr int kModeControl = 0x10;
constexpr int kOverscan = 0x11;  // a DAC index, taken as it is
constexpr int kColourSelect = 0x14;
constexpr int kRegisterCount = 0x15;
using Registers = std::array<uint8_t, kRegisterCount>;

void Reset();
void ClaimPorts();
void Load(const Registers& values);
uint8_t Register(int index);
// Reading the input status register puts the flip-flop back to expecting an index.
void ResetFlipFlop();

uint8_t DacIndex(uint8_t colour);  // colour 0..15
bool BlinkEnabled();
bool LineGraphics();
bool MonochromeAttributes();  // underline on attribute colour 1

}  // namespace vga::attribute_controller
