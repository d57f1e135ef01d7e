/*
 * The program's entry point: it puts the name, help texts and start options in one constant record
 * and hands that, with StartUp, to run::Main, whose result becomes the exit code.
 */
#include "platform/run/run.h"
#include "viewer/start_options.h"
#include "viewer/startup.h"

namespace {

// The entries are matched to ProgramInfo by position, and neighbouring literals without a comma
// join into one string. The key list is plain text, so a change in key handling has to be repeated
// here by hand.
const run::ProgramInfo kViewer{
    "brisenview",
    "Views ANSI, Avatar and GIF art: a file menu with descriptions and tags, then the art.",
    run::Operand::FolderOrFile,
    "  arrows Home End PgUp PgDn  move     a letter  first name with it  Space  tag\n"
    "  Enter  view the tagged files (or this one), or enter a folder     Esc    quit\n"
    "  F1 help  F2 file mask  F3 view mode  F4 scroll-back  F5 GIF resolution\n"
    "  F6 Left Right  delay   F7 tag by extension   F8 untag all\n"
    "  While a file is drawn: Space pauses, Esc stops, + and - change the delay.\n"
    "  In the scroll-back view: Up and Down move a line, PgUp and PgDn a screen, Space\n"
    "  or Enter go on to the next file, Esc back to the menu.\n"
    "  Mouse in the menu: the left button picks a row of the list or a key of the\n"
    "  F-key bar, a click above or below the list scrolls it, the right button is\n"
    "  Enter; at a prompt and in the scroll-back view either button is Space. The\n"
    "  wheel is Up or Down, three a notch: it scrolls the list and the scroll-back.\n",
    "Reads ANSI and Avatar art as text, up to its end-of-file byte 1Ah, and GIF87a\n"
    "pictures; GIF89a and interlaced pictures show a blank screen, as the original\n"
    "did. A ZIP pack opens as a folder.\n",
    "brisenview/gallery",
    ViewerStartOptions()};

}  // namespace

int main(int argc, char** argv) { return run::Main(argc, argv, kViewer, StartUp); }
