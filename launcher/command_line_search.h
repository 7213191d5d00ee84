#pragma once
// The command-line runs of the program on a device: a search with its rows
// on standard output, the stored options, and the help.
//
//   finder --device DIR --search KIND [--match-case] [--json] [--option NAME=VALUE]... QUERY
//
// KIND is a text of the Type list ("All Items", "File Name", "SMS", ...), in
// any case of its letters and with "-" or "_" for the blank. Each row is
// printed as subject TAB attribute in UTF-8, one a line, no header; a tab or
// line break inside a text is printed as a blank. With --json each row is one
// JSON object instead (launcher/json_row_printer.h). option.dat is read the
// way the main dialog reads it but never written; --option changes a field
// for this search only. Exit 0, also
// when nothing is found; exit 2 with one line on standard error for a bad
// argument, a kind this edition or device does not offer, a missing or
// damaged device, or a store.db that cannot be read.

#include "launcher/command_line.h"

int RunCommandLineSearch(const CommandLine& line);

// Prints the stored options, one NAME=VALUE a line.
int ShowStoredOptions(const CommandLine& line);

// Prints the options and the kinds this edition offers on the device.
int PrintHelp(const CommandLine& line);
