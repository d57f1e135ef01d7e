#include "platform/run/run.h"
#include "viewer/start_options.h"
#include "viewer/startup.h"

namespace {

const run::ProgramInfo kViewer{
    "brisenview",
    "Views ANSI, Avatar and GIF art: a file menu with descriptions and tags, then the art.",
    run::Operand::FolderOrFile,
    "  arrows Home End PgUp PgDn  move     a letter  first name with it  Space  tag\n"
    "  Enter  view the tagged files (or this one), or enter a folder     Esc    quit\n"
    "  F1 help  F2 file mask  F3 view mode  F4 scroll-back  F5 GIF resolution\n"
    "  F6 Left Right  delay   F7 tag by extension   F8 untag all\n"
    "  While a file is drawn: Space pauses, Esc stops, + and - change the delay.\n",
    ViewerStartOptions()};

}  // namespace

int main(int argc, char** argv) { return run::Main(argc, argv, kViewer, StartUp); }
