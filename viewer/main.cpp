#include "platform/run/run.h"
#include "viewer/startup.h"

namespace {

constexpr run::ProgramInfo kViewer{
    "brisenview",
    "Views ANSI, Avatar and GIF art: a file menu with descriptions and tags, then the art.",
    run::Operand::FolderOrFile,
    "  arrows Home End PgUp PgDn  move     a letter  first name with it  Space  tag\n"
    "  Enter  view the tagged files (or this one), or enter a folder     Esc    quit\n"
    "  F1 help  F2 file mask  F3 view mode  F4 scroll-back  F5 GIF resolution\n"
    "  F6 Left Right  delay   F7 tag by extension   F8 untag all\n"
    "  While a file is drawn: Space pauses, Esc stops, + and - change the delay.\n"
    "  In the scroll-back view: Up and Down move a line, Space or Enter go on to the\n"
    "  next file, Esc back to the menu.\n"
    "  Mouse in the menu: the left button picks a row of the list or a key of the\n"
    "  F-key bar, a click above or below the list scrolls it, the right button is\n"
    "  Enter; at a prompt and in the scroll-back view either button is Space.\n",
    "Reads ANSI and Avatar art as text, up to its end-of-file byte 1Ah, and GIF87a\n"
    "pictures; GIF89a and interlaced pictures show a blank screen, as the original\n"
    "did. A ZIP pack opens as a folder.\n",
    "brisenview/gallery"};

}  // namespace

int main(int argc, char** argv) { return run::Main(argc, argv, kViewer, StartUp); }
