/*
 * Turns the arguments into one CommandLine in a single pass, then checks the finished record as a
 * whole. A dash argument is looked up in kOptions, which says whether a value follows and also
 * feeds the help text; an if chain then stores it. Options that pick a mode go through ModeChoice,
 * so a second, different mode is refused at once. Rules such as "--json needs --search" wait for
 * the end, because options may come in any order.
 */
#include "launcher/command_line.h"

#include <charconv>
#include <string_view>

#include "core/edition.h"

namespace {

// One option of the command line: its spelling, its value's name (empty for
// a flag) and what it does, as --help prints it.
struct OptionSpec {
  std::string_view name;
  std::string_view value;
  std::string_view help;
};

// A row added here is accepted by the parser but does nothing until the if chain in
// ReadCommandLine handles its name. The "--" row serves the help, since the parser takes that
// argument before any lookup. The zoom limits in the text are typed out and must follow kMaxZoom
// and kDefaultZoom.
constexpr OptionSpec kOptions[] = {
    {"--device", "DIR", "the device folder (default: the sample device, made on first use)"},
    {"--zoom", "N", "the zoom of the window and of screenshots, a whole number from 1 to 8 (default 2)"},
    {"--script", "FILE", "plays a session script headless (FILE \"-\": standard input), JSON lines out"},
    {"--window", "", "with --script: plays the script on the window"},
    {"--screenshot", "FILE", "writes a PNG of the screen after start-up, then exits"},
    {"--search", "KIND", "searches on the command line: one row a line, subject TAB attribute"},
    {"--match-case", "", "with --search: compares as typed (Match Case)"},
    {"--json", "", "with --search: one JSON object a row, with the row's own fields"},
    {"--option", "NAME=VALUE", "with --search: sets one stored option for this search only (repeatable)"},
    {"--show-options", "", "prints the stored options, one NAME=VALUE a line"},
    {"--", "", "with --search: the next argument is the query, even when it starts with \"-\""},
    {"--help", "", "prints this help (also -h)"},
    {"--version", "", "prints the program's name and version"},
};

const OptionSpec* FindOption(std::string_view argument) {
  if (argument == "-h") argument = "--help";
  for (const auto& option : kOptions)
    if (option.name == argument) return &option;
  return nullptr;
}

std::string Program() { return std::string(Edition::programName); }

std::optional<int> ZoomFrom(std::string_view text) {
  int zoom = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  // The end test refuses trailing text, so "2x" fails although 2 was read. An empty text or a
  // number too large for int comes back as an error from from_chars.
  if (error != std::errc() || end != text.data() + text.size() || zoom < 1 || zoom > kMaxZoom) return std::nullopt;
  return zoom;
}

// The modes given so far; more than one is an error.
class ModeChoice {
 public:
  bool Choose(RunMode mode, std::string_view option, std::string& error) {
    // The same mode may be given again: with "--script a --script b" the later file stands.
    if (chosen_ && *chosen_ != mode) {
      error = std::string(option) + " cannot be combined with " + std::string(option_);
      return false;
    }
    chosen_ = mode;
    option_ = option;
    return true;
  }
  RunMode Mode() const { return chosen_.value_or(RunMode::Window); }

 private:
  std::optional<RunMode> chosen_;
  // A view is enough: it points at a literal or at argv, and both outlive the parse.
  std::string_view option_;
};

// An option that belongs to the search only, used without --search.
bool SearchOnly(const CommandLine& line, bool given, std::string_view option, std::string& error) {
  if (given && line.mode != RunMode::Search) {
    error = std::string(option) + " applies to --search only";
    return false;
  }
  return true;
}

bool CheckCombination(const CommandLine& line, bool haveQuery, std::string& error) {
  // Help and version skip the checks below, so "--help --json" still prints the help.
  if (line.mode == RunMode::Help || line.mode == RunMode::Version) return true;
  if (line.window && line.mode != RunMode::Script) {
    error = "--window applies to --script only";
    return false;
  }
  if (!SearchOnly(line, line.matchCase, "--match-case", error) || !SearchOnly(line, line.json, "--json", error) ||
      !SearchOnly(line, !line.optionSettings.empty(), "--option", error))
    return false;
  // haveQuery is kept apart from the text because an empty argument counts as a query too; testing
  // line.query.empty() would report it as missing.
  if (haveQuery && line.mode != RunMode::Search) {
    error = "unexpected argument \"" + line.query + "\" (a query needs --search KIND)";
    return false;
  }
  if (line.mode == RunMode::Search && !haveQuery) {
    error = "--search " + line.kind + " needs a query (see " + Program() + " --help)";
    return false;
  }
  return true;
}

}  // namespace

std::optional<CommandLine> ReadCommandLine(int argc, char** argv, std::string& error) {
  CommandLine line;
  ModeChoice mode;
  bool haveQuery = false, haveDevice = false, haveZoom = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The empty test comes first, as argument[0] may not be read on an empty view. A lone "-"
    // counts as a query here; as the value of --script it never reaches this line.
    const bool positional = argument.empty() || argument[0] != '-' || argument == "-";
    if (positional || argument == "--") {
      // The increment steps past "--", so argv[i] below is the query itself: "-- -x" gives the
      // query "-x". Only that one argument is exempt; the next one is read as an option again.
      if (argument == "--" && ++i >= argc) {
        error = "-- needs the query after it";
        return std::nullopt;
      }
      if (haveQuery) {
        error = "unexpected argument \"" + std::string(argv[i]) + "\" (one query only; quote a query with blanks)";
        return std::nullopt;
      }
      line.query = argv[i];
      haveQuery = true;
      continue;
    }
    const OptionSpec* option = FindOption(argument);
    if (!option) {
      error = "unknown option " + std::string(argument) + " (see " + Program() + " --help)";
      return std::nullopt;
    }
    std::string value;
    if (!option->value.empty()) {
      if (i + 1 >= argc) {
        error = std::string(argument) + " needs a value: " + std::string(option->value);
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, which lets "--script -" work; "--script
      // --window" likewise makes "--window" the file name.
      value = argv[++i];
    }
    // Answers true on the first use and marks the option as given; a second use fills error and
    // answers false. The zoom needs its own flag because line.zoom starts with a default and
    // cannot show whether it was set.
    const auto once = [&](bool& given) {
      if (given) error = std::string(argument) + " is given twice";
      const bool first = !given;
      given = true;
      return first;
    };
    if (argument == "--device") {
      if (!once(haveDevice)) return std::nullopt;
      line.device = value;
    } else if (argument == "--zoom") {
      if (!once(haveZoom)) return std::nullopt;
      const auto zoom = ZoomFrom(value);
      if (!zoom) {
        error = "--zoom: expected a whole number from 1 to " + std::to_string(kMaxZoom) + ", found \"" + value + "\"";
        return std::nullopt;
      }
      line.zoom = *zoom;
    } else if (argument == "--script") {
      if (!mode.Choose(RunMode::Script, "--script", error)) return std::nullopt;
      line.script = value;
    } else if (argument == "--screenshot") {
      if (!mode.Choose(RunMode::Screenshot, "--screenshot", error)) return std::nullopt;
      line.screenshot = value;
    } else if (argument == "--search") {
      if (!mode.Choose(RunMode::Search, "--search", error)) return std::nullopt;
      line.kind = value;
    } else if (argument == "--show-options") {
      if (!mode.Choose(RunMode::ShowOptions, "--show-options", error)) return std::nullopt;
    } else if (argument == "--help" || argument == "-h") {
      if (!mode.Choose(RunMode::Help, argument, error)) return std::nullopt;
    } else if (argument == "--version") {
      if (!mode.Choose(RunMode::Version, "--version", error)) return std::nullopt;
    } else if (argument == "--window") {
      line.window = true;
    } else if (argument == "--match-case") {
      line.matchCase = true;
    } else if (argument == "--json") {
      line.json = true;
    } else if (argument == "--option") {
      line.optionSettings.push_back(value);
    }
  }
  // CheckCombination reads line.mode, so the mode must be stored first.
  line.mode = mode.Mode();
  if (!CheckCombination(line, haveQuery, error)) return std::nullopt;
  return line;
}

void PrintOptionsHelp(std::FILE* out) {
  const std::string program = Program();
  std::fprintf(out,
               "usage: %s [--device DIR] [--zoom N]                  the device's screen in a window\n"
               "       %s [--device DIR] --script FILE|- [--window]  a scripted session\n"
               "       %s [--device DIR] --screenshot FILE           a PNG of the screen after start-up\n"
               "       %s [--device DIR] --search KIND [--match-case] [--json] [--option NAME=VALUE]... [--] QUERY\n"
               "       %s [--device DIR] --show-options              the stored options\n"
               "\noptions:\n",
               program.c_str(), program.c_str(), program.c_str(), program.c_str(), program.c_str());
  for (const auto& option : kOptions) {
    // Names are padded to 20 columns, which the longest, "--option NAME=VALUE" with 19 characters,
    // still fits. The help text is printed with an explicit length because a string_view promises
    // no terminator.
    std::string spelled(option.name);
    if (!option.value.empty()) spelled.append(" ").append(option.value);
    std::fprintf(out, "  %-20s %.*s\n", spelled.c_str(), static_cast<int>(option.help.size()), option.help.data());
  }
}
