#pragma once
// The headless display: no window. It plays a script of input steps against the machine clock
// and writes screenshots (NAME.png) and text dumps (NAME.txt) on request.
//
// Script: one step per line, '#' starts a comment (except inside double quotes; a quoted word
// may hold blanks, and \" and \\ stand for a quote and a backslash).
//   wait 2.5          machine seconds until the next step
//   key Enter         a named key (bios/key_names.h), or "#" quoted
//   type "*.gif"      one key per character
//   move 10 20        mouse to column 10, row 20 (1-based cells, rows up to 50)
//   click 10 20 left  press and release, left (the default) or right
//   shot NAME         NAME.png and NAME.txt into the shots folder (NAME: letters, digits, . _ -)
// The run ends at the program's first keyboard poll or read that finds nothing once the
// script is used up (waits after the last step included; a click at the end holds the end back
// for up to a second of machine time until the program reads it). Scripted keys are typed keys
// (pc/host_keys.h): they reach the keyboard one at a time as the program empties it, so that a
// long "type" never overflows the BIOS buffer.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/headless/detail/shot_folder.h"
#include "platform/display/headless/detail/wav_recorder.h"
#include "platform/pc/host.h"

namespace headless {

struct Step {
  enum Kind { Wait, Key, Type, Move, Click, Shot } kind;
  double seconds = 0;    // Wait
  std::string text;      // Key name, Type text, Shot name
  int col = 0, row = 0;  // Move, Click (1-based)
  int button = 0;        // Click: 0 left, 1 right
};

// Parses a script; on a bad line returns false and sets error to "line N: ...".
bool ParseScript(const std::string& text, std::vector<Step>& steps, std::string& error);

// A text dump of the current screen: in text modes one row of characters per line (UTF-8 through
// the code page 437 glyphs), an empty line, then the attributes as two hex digits a cell;
// in graphics modes the line "graphics WIDTHxHEIGHT".
std::string TextDump();
// Writes frame as a PNG file; false on failure.
bool WritePng(const vga::Frame& frame, std::FILE* file);
bool WritePng(const vga::Frame& frame, const std::string& path);

class Display final : public host::Display {
 public:
  Display(std::vector<Step> steps, std::string shotsDir);
  void Present(const vga::Frame&) override {}
  void Pump() override;
  bool HasPointer() const override { return true; }
  std::optional<timing::Micros> NextEventTime() const override;
  void InputStarved() override;
  bool WantsFrames() const override { return false; }
  timing::Micros UnwatchedUntil() const override;

  // Records the run's sound (speaker and mixer) into a WAV file; false when it cannot be written.
  bool RecordAudio(const std::string& path) { return recorder_.Open(path); }

  // Every step has run and the machine time of the waits after the last one has passed.
  bool ScriptDone() const;
  // For a program that ended before its script: the steps left run on against the screen it
  // left behind, as DOS goes on showing it (shots at their machine times; keys and clicks reach
  // nobody). Call with the display detached; returns the run's status (2 when a shot fails).
  int PlayOnAfterEnd(int status);

 private:
  void RunStep(const Step& step);
  bool Shoot(const std::string& name);
  void PullMix();
  bool ClickAwaited() const;

  std::vector<Step> steps_;
  std::vector<timing::Micros> due_;  // machine time of each step
  timing::Micros end_ = 0;           // the sum of all waits
  ShotFolder shots_;
  size_t next_ = 0;
  timing::Micros clickDeadline_ = 0;     // how long the run waits for a click to be read
  int64_t framesPulled_ = 0;
  WavRecorder recorder_;
};

}  // namespace headless
