#pragma once
// The command-line search: one run of the search engine, rows on standard
// output.
//
//   finder --device DIR --search KIND [--match-case] QUERY
//
// KIND is a text of the Type list ("All Items", "File Name", "SMS", ...).
// Each row is printed as subject TAB attribute in UTF-8, one a line; a tab or
// line break inside a text is printed as a blank. option.dat is read the way
// the main dialog reads it but never written. Exit 0, also when nothing is
// found; exit 2 with one line on standard error for a bad argument, a kind
// this edition or device does not offer, or a missing or damaged device.

// True when the arguments ask for a command-line search.
bool IsCommandLineSearch(int argc, char** argv);

int RunCommandLineSearch(int argc, char** argv);
