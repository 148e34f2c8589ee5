// The program's entry: the application object does the rest.
#include "platform/app.h"

int main(int argc, char* argv[]) { return AfxWinMain(argc, argv); }
