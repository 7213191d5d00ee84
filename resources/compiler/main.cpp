// vf-rescomp: compiles resource sources into a C++ resource table.
//
//   vf-rescomp --ids HEADER --edition finder|legacy --function NAME --output FILE.cpp SOURCE...

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "resources/compiler/resource_compiler.h"

namespace {

// Binary mode keeps the bytes unchanged, which the comparison with the previous output in main
// relies on. False means the file could not be opened, and text then keeps its old value; an empty
// file succeeds with an empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vf-rescomp: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ids, edition, function, output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Points at the variable that a known option fills, or is null for anything else. Such an
    // argument is taken as a source path, so a word like --other lands in sources.
    std::string* value = argument == "--ids"        ? &ids
                         : argument == "--edition"  ? &edition
                         : argument == "--function" ? &function
                         : argument == "--output"   ? &output
                                                    : nullptr;
    if (value) {
      if (++i >= argc) return Fail("missing value after " + std::string(argument));
      *value = argv[i];
    } else {
      sources.emplace_back(argument);
    }
  }
  // Emptiness is the test, so an option given an empty value counts as missing. A usage error
  // exits with 2, the failures reported through Fail with 1.
  if (ids.empty() || edition.empty() || function.empty() || output.empty() || sources.empty()) {
    std::fputs("usage: vf-rescomp --ids HEADER --edition finder|legacy --function NAME --output FILE.cpp SOURCE...\n",
               stderr);
    return 2;
  }
  if (edition != "finder" && edition != "legacy") return Fail("unknown edition " + edition + " (finder or legacy)");
  std::string header;
  if (!ReadFile(ids, header)) return Fail("cannot read " + ids);
  const auto names = resource_compiler::ReadNames(header);
  // One list collects the resources of all sources, so the uniqueness check below also compares
  // across files.
  std::vector<resource_compiler::CompiledResource> resources;
  for (const auto& source : sources) {
    std::string text, error;
    if (!ReadFile(source, text)) return Fail("cannot read " + source);
    if (!resource_compiler::Compile(text, source, names, edition, resources, error)) return Fail(error);
  }
  std::string error;
  if (!resource_compiler::CheckUnique(resources, error)) return Fail(edition + ": " + error);
  const std::string table = resource_compiler::WriteTable(resources, function);
  std::string previous;
  // Leaving an identical file untouched keeps its modification time, so a build that goes by file
  // times does not compile the table again.
  if (ReadFile(output, previous) && previous == table) return 0;  // unchanged: nothing to rebuild
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << table;
  if (!out) return Fail("cannot write " + output);
  return 0;
}
