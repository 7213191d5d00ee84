#include "core/options.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "core/program_dir.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"
#include "tests/support/unprivileged.h"

namespace {

using testing_support::TestDevice;

constexpr std::size_t kRecordSize = sizeof(SearchOptions);
// The folder the tests' device holds the program in.
constexpr std::u16string_view kProgramDir = u"\\Program Files\\Vorel Find";

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> DefaultRecord() {
  SearchOptions options{};
  ResetOptions(options);
  std::vector<unsigned char> bytes(kRecordSize);
  std::memcpy(bytes.data(), &options, kRecordSize);
  return bytes;
}

class OptionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok());
    std::filesystem::create_directories(device_.HostPath("\\Program Files\\Vorel Find"));
  }
  std::filesystem::path File() const { return device_.HostPath("\\Program Files\\Vorel Find\\option.dat"); }

  TestDevice device_;
  SearchOptions options_{};
};

TEST_F(OptionsFile, RecordSizeIsTheEditions) { EXPECT_EQ(kRecordSize, Edition::hasPhoneKinds ? 188u : 156u); }

TEST_F(OptionsFile, MissingFileGivesDefaultsAndSaveCreatesIt) {
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileWord, 1);
  EXPECT_EQ(options_.fileExcel, 1);
  EXPECT_EQ(options_.filePowerPoint, 0);
  EXPECT_EQ(options_.contactPersonal, 1);
  EXPECT_EQ(options_.mailSubject, 1);
  SaveOptions(options_, kProgramDir);
  const auto bytes = ReadBytes(File());
  EXPECT_EQ(bytes, DefaultRecord());
  EXPECT_TRUE(std::all_of(bytes.begin() + 28, bytes.begin() + 48, [](unsigned char b) { return b == 0; }))
      << "fileTypedExt is empty";
}

TEST_F(OptionsFile, EmptyFileReadsAsAllZero) {
  WriteBytes(File(), {});
  options_.fileWord = 1;
  options_ = {};
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileWord, 0) << "no defaults for an empty file";
  EXPECT_EQ(options_.mailSender, 0);
}

TEST_F(OptionsFile, ShortFileOverwritesOnlyItsOwnBytes) {
  WriteBytes(File(), {1, 0, 0, 0, 7, 0, 0, 0});
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileWord, 1);
  EXPECT_EQ(options_.fileExcel, 7) << "taken as stored, not validated";
  EXPECT_EQ(options_.filePowerPoint, 0) << "the rest keeps its start-up zero";
  EXPECT_EQ(options_.contactPersonal, 0);
}

TEST_F(OptionsFile, LongerFileIsReadToTheRecordAndItsTailSurvivesASave) {
  std::vector<unsigned char> bytes(kRecordSize + 12, 0);
  bytes[0] = 1;
  for (std::size_t i = kRecordSize; i < bytes.size(); ++i) bytes[i] = 0xAB;
  WriteBytes(File(), bytes);
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileWord, 1);
  options_.fileExcel = 1;
  SaveOptions(options_, kProgramDir);
  const auto after = ReadBytes(File());
  ASSERT_EQ(after.size(), kRecordSize + 12) << "a save never truncates";
  EXPECT_EQ(after[4], 1);
  EXPECT_EQ(after.back(), 0xAB);
}

TEST_F(OptionsFile, OtherEditionsFileLandsAtThisEditionsOffsets) {
  // A record of the other edition with its task flag set (legacy offset 60,
  // finder offset 48), every other byte zero.
  const std::size_t otherSize = Edition::hasPhoneKinds ? 156 : 188;
  const std::size_t taskOffset = Edition::hasPhoneKinds ? 60 : 48;
  std::vector<unsigned char> bytes(otherSize, 0);
  bytes[taskOffset] = 1;
  WriteBytes(File(), bytes);
  LoadOptions(options_, kProgramDir);
  std::vector<unsigned char> record(kRecordSize);
  std::memcpy(record.data(), &options_, kRecordSize);
  bytes.resize(kRecordSize, 0);  // bytes past a shorter file keep their zero
  EXPECT_EQ(record, bytes) << "taken byte for byte";
  EXPECT_EQ(options_.taskText, 0) << "the flag does not follow its name";
  [](auto& options) {
    if constexpr (requires { options.smsSender; }) {
      EXPECT_EQ(options.mailSubject, 1);
    }
  }(options_);
}

TEST_F(OptionsFile, FolderInPlaceOfTheFile) {
  std::filesystem::create_directory(File());
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileWord, 1) << "cannot be opened: defaults";
  SaveOptions(options_, kProgramDir);  // silently fails
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(OptionsFile, UnterminatedTypedEndingKeepsItsBytesAndReadsAsNineUnits) {
  std::vector<unsigned char> bytes(kRecordSize, 0);
  for (std::size_t i = 28; i < 48; i += 2) bytes[i] = 'x';
  WriteBytes(File(), bytes);
  LoadOptions(options_, kProgramDir);
  EXPECT_EQ(options_.fileTypedExt.View(), u"xxxxxxxxx");
  SaveOptions(options_, kProgramDir);
  EXPECT_EQ(ReadBytes(File()), bytes) << "the record keeps the bytes as loaded";
}

// option.dat replaced by a link: a save never writes through it, wherever
// it leads, and makes nothing at its target.
TEST_F(OptionsFile, SavingNeverWritesThroughALink) {
  testing_support::TempDir outside;
  const auto hostFile = outside.Path() / "host.dat";
  const auto deviceFile = device_.HostPath("\\My Documents\\kept.dat");
  std::filesystem::create_directories(deviceFile.parent_path());
  const std::vector<unsigned char> original(200, 'h');
  const struct {
    const char* why;
    std::filesystem::path target;
  } cases[] = {
      {"a host file", hostFile},
      {"a host path that does not exist", outside.Path() / "made.dat"},
      {"a file of the device", deviceFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WriteBytes(hostFile, original);
    WriteBytes(deviceFile, original);
    std::filesystem::remove(File());
    std::filesystem::create_symlink(c.target, File());
    ResetOptions(options_);
    SaveOptions(options_, kProgramDir);
    EXPECT_EQ(ReadBytes(hostFile), original);
    EXPECT_EQ(ReadBytes(deviceFile), original);
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "made.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(File())) << "the link itself stays";
  }
}

// A folder that takes no new file and a disk that is full: no option.dat is
// left behind (an empty one would load as every option off) and the other
// files of the folder keep their bytes.
TEST_F(OptionsFile, AFailedSaveDamagesNothing) {
  const auto folder = File().parent_path();
  const auto other = folder / "finder.exe";
  const std::vector<unsigned char> program(64, 'p');
  const struct {
    const char* why;
    std::function<std::string(const std::function<std::string()>&)> run;
  } cases[] = {
      {"a read-only folder", testing_support::RunUnprivileged},
      {"a full disk", testing_support::RunWithFullDisk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(File());
    WriteBytes(other, program);
    ::chmod(device_.Root().parent_path().c_str(), 0755);  // the child below may walk to the device
    ::chmod(folder.c_str(), 0555);
    const std::string answer = c.run([] {
      SearchOptions options{};
      ResetOptions(options);
      SaveOptions(options, kProgramDir);
      return std::string("saved");
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(answer, "saved");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(ReadBytes(other), program);
  }
}

TEST(ResetOptions, KeepsTypedEndingAndDates) {
  SearchOptions options{};
  options.fileAll = 1;
  options.fileWord = 0;
  options.contactNotes = 1;
  options.apptDateFilter = 1;
  options.apptDateDirection = 1;
  options.fileTypedExt.Assign(u"TXT");
  options.apptDate = SystemTime{2008, 3, 3, 5, 0, 0, 0, 0};
  options.mailDate = SystemTime{2007, 1, 1, 2, 0, 0, 0, 0};
  ResetOptions(options);
  EXPECT_EQ(options.fileAll, 0);
  EXPECT_EQ(options.fileWord, 1);
  EXPECT_EQ(options.contactNotes, 0);
  EXPECT_EQ(options.apptDateFilter, 0);
  EXPECT_EQ(options.apptDateDirection, 0);
  EXPECT_EQ(options.fileTypedExt.View(), u"TXT");
  EXPECT_EQ(options.apptDate.day, 5);
  EXPECT_EQ(options.mailDate.year, 2007);
}

}  // namespace
