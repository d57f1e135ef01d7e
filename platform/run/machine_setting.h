#pragma once
// BRISEN_MACHINE: the PC a user asks for, as a comma-separated list of NAME=VALUE settings, e.g.
// "cpu=286,video-kb=512,chipset=3,card=mono,lpt=2,sound-blaster=off,multitasker=desqview:2.26".
// What is not named stays as the PC is by default.
#include <string>

#include "platform/pc/pc.h"

namespace run {

// Sets what `setting` names in `config`; on a bad setting returns false with `error` saying
// which one and what it may be (one line, without the variable's name).
bool ReadMachineSetting(const std::string& setting, pc::Config& config, std::string& error);

}  // namespace run
