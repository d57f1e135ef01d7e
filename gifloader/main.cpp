#include "gifloader/gifloader.h"
#include "platform/run/run.h"

int main() { return run::Main("gifloader", GifLoader); }
