// Writes the upper-case table of CharUpperUnit, made from ICU's simple
// upper-case mapping. A row holds what each unit of a block of 256 adds to
// itself (modulo 2^16) to become its upper case; the table gives each block
// the index of its row among the distinct rows, as most blocks change no
// unit and share one. A unit whose upper case is no single unit, and every
// surrogate unit, maps to itself.
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace {

using Row = std::vector<char16_t>;

char16_t IcuUpperUnit(char16_t unit) {
  if (U16_IS_SURROGATE(unit)) return unit;
  const UChar32 upper = u_toupper(unit);
  if (upper < 0 || upper > 0xFFFF) return unit;
  return static_cast<char16_t>(upper);
}

Row BlockRow(unsigned block) {
  Row row(256);
  for (unsigned i = 0; i < 256; ++i) {
    const auto unit = static_cast<char16_t>(block * 256 + i);
    row[i] = static_cast<char16_t>(IcuUpperUnit(unit) - unit);
  }
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::vector<Row> rows;
  std::map<Row, unsigned> rowIndex;
  std::vector<unsigned> blockRow(256);
  for (unsigned block = 0; block < 256; ++block) {
    Row row = BlockRow(block);
    const auto [at, added] = rowIndex.emplace(row, static_cast<unsigned>(rows.size()));
    if (added) rows.push_back(row);
    blockRow[block] = at->second;
  }
  if (rows.size() > 256) {
    std::fprintf(stderr, "%s: %zu distinct rows do not fit the index\n", argv[0], rows.size());
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "constexpr std::uint8_t kUpperRowOfBlock[256] = {\n");
  for (unsigned block = 0; block < 256; ++block)
    std::fprintf(out, "%u,%s", blockRow[block], block % 32 == 31 ? "\n" : "");
  std::fprintf(out, "};\nconstexpr char16_t kUpperDeltaRows[%zu][256] = {\n", rows.size());
  for (const auto& row : rows) {
    std::fprintf(out, "{");
    for (unsigned i = 0; i < 256; ++i)
      std::fprintf(out, "0x%04X,%s", static_cast<unsigned>(row[i]), i % 16 == 15 ? "\n" : "");
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
