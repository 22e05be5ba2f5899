// Writes the work-space fuzzer's seeds into the folder that it is given.

#include "harness.h"
#include "workspace_files.h"

int main(int argc, char** argv) {
  tamb::fuzz::Require(argc == 2, "usage", "workspace_seeds FOLDER");
  tamb::fuzz::WorkspaceFiles().WriteSeeds(argv[1]);
}
