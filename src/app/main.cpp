#include "app/App.h"

#include "platform/services/EntryPoint.h"

int main(int argc, char* argv[]) { return quillfen::runApp(argc, argv); }
