#include "launcher/options_file_warning.h"

#include <filesystem>
#include <system_error>

#include "core/edition.h"
#include "core/options.h"
#include "core/program_dir.h"
#include "host/fs/host_path.h"

namespace {

using OtherEdition = EditionTraits<kEditionKind == EditionKind::Finder ? EditionKind::Legacy : EditionKind::Finder>;

}  // namespace

std::optional<OptionsFileWarning> CheckOptionsFile() {
  FindProgramDir();
  FixedText<270> path;
  path.Assign(ProgramDir.View());
  path.Append(u"\\option.dat");
  const auto hostPath = host::DevicePathToHost(path.View());
  std::error_code ec;
  if (!hostPath || std::filesystem::is_symlink(*hostPath, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(*hostPath, ec);
  if (ec || size != sizeof(OtherEdition::SearchOptions) || size == sizeof(SearchOptions)) return std::nullopt;
  OptionsFileWarning warning{hostPath->string(), size, ""};
  warning.text = warning.file + " is " + std::to_string(size) + " bytes, the size of " +
                 std::string(OtherEdition::programName) + "'s options; it is read as " +
                 std::string(Edition::programName) + "'s " + std::to_string(sizeof(SearchOptions)) + "-byte options";
  return warning;
}
