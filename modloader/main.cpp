#include "modloader/modloader_flow.h"
#include "platform/run/run.h"

int main() { return run::Main("modloader", RunModloader); }
