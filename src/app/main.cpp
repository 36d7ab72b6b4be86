/*
 * Passes the arguments to runApp and returns its exit code.
 */
#include "app/App.h"

#include "platform/services/EntryPoint.h"

using namespace qf;

int main(int argc, char* argv[]) { return qf::runApp(argc, argv); }
