#include "platform/run/run.h"
#include "viewer/core/startup.h"

int main() { return run::Main("brisenview", StartUp); }
