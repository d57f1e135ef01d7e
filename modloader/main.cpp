/*
 * Hands the program's name, description, operand kind and key help, with RunModloader as the body,
 * to run::Main, whose result becomes the exit status.
 */
#include "modloader/modloader_flow.h"
#include "platform/run/run.h"

namespace {

constexpr run::ProgramInfo kModloader{
    "modloader",
    "The Brisen music splash: credits, a sound device to choose, ZK-SONG.MOD under a picture.",
    run::Operand::Folder,
    "  a letter   choose the sound device in its menu\n"
    "  any key    end the animation (after its current wave) and show the end screen\n"};

}  // namespace

int main(int argc, char** argv) { return run::Main(argc, argv, kModloader, RunModloader); }
