#pragma once
// The file menu: the viewer's main loop. It never returns; Esc ends the program.
#include <cstdint>
#include <string>

extern int16_t listState;   // 0 before the first listing, 1 listed, -1 rescan without the roll-in
extern int16_t listTop;     // entries listTop + 1 .. listTop + 5 are shown
extern int16_t listRow;     // 1..5; the current entry is listTop + listRow
extern std::string titleString;
extern std::string startDir;
extern int16_t screenCopy[2001];  // the saved 80x25 browser frame

// The menu's first state: top of an unread list, no movement under way.
void InitBrowserState();
[[noreturn]] void RunBrowser();

// The name of entry i of the listing; empty where there is none.
const std::string& EntryName(int32_t i);
const std::string& CurrentEntryName();
