// A program whose form binds one handler to events of two types: writing its
// class fails the build.
#include "WrongEventType.h"

int main() { return 0; }
