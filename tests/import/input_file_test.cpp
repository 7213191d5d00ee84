// The input files of an import: read whole when they are regular files,
// refused at once when they are not.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/import/importers.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(InputFile, OnlyARegularFileIsRead) {
  testing_support::TempDir temp;
  const fs::path file = temp.Path() / "cards.vcf";
  std::ofstream(file, std::ios::binary) << "BEGIN:VCARD\r\nEND:VCARD\r\n";
  std::string bytes;
  host::ImportFailure failure;
  ASSERT_TRUE(host::ReadInputFile(file, bytes, failure)) << failure.message;
  EXPECT_EQ(bytes, "BEGIN:VCARD\r\nEND:VCARD\r\n");

  const fs::path fifo = temp.Path() / "export.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    std::string message;
  };
  const Case cases[] = {
      // Nobody writes to the FIFO: opening it to read would wait for ever.
      {fifo, fifo.string() + ": not a regular file"},
      // Read, it would fill memory up to the size limit.
      {"/dev/zero", "/dev/zero: not a regular file"},
      {temp.Path(), temp.Path().string() + ": not a regular file"},
      {temp.Path() / "missing.vcf", (temp.Path() / "missing.vcf").string() + ": cannot read: No such file or directory"},
  };
  for (const auto& c : cases) {
    bytes = "left over";
    failure = {};
    EXPECT_FALSE(host::ReadInputFile(c.path, bytes, failure)) << c.path;
    EXPECT_EQ(failure.message, c.message);
  }
}

}  // namespace
