/*
 * Hands the command line to run::Main with the program's name, its help text and GifLoader as the
 * function to run.
 */
#include "gifloader/gifloader.h"
#include "platform/run/run.h"

namespace {

constexpr run::ProgramInfo kGifLoader{
    "gifloader",
    "The Brisen picture splash: the machine checked, xxx01.gfx faded in at 640x480, then the credits.",
    run::Operand::Folder,
    "  any key  on the picture: go on to the credits; on the credits: end\n"};

}  // namespace

int main(int argc, char** argv) { return run::Main(argc, argv, kGifLoader, GifLoader); }
