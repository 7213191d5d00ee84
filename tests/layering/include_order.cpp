/*
 * Reads a source file line by line, takes the target of each quoted include and reports those that
 * do not lead down the layers. CheckFile maps the file and each target to a layer by path prefix,
 * then asks MaySee whether the one reaches the other. Nothing is kept between calls; the layer
 * pointers point into the caller's vector and live only as long as it does.
 */
#include "tests/layering/include_order.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace layering {
namespace {

const Layer* LayerNamed(const std::vector<Layer>& layers, std::string_view name) {
  for (const Layer& layer : layers)
    if (layer.name == name) return &layer;
  return nullptr;
}

// The target of a line `#include "target"`, spaces allowed around the '#'.
std::optional<std::string_view> QuotedInclude(std::string_view line) {
  const auto hash = line.find_first_not_of(" \t");
  if (hash == std::string_view::npos || line[hash] != '#') return std::nullopt;
  auto rest = line.substr(hash + 1);
  // With nothing but blanks left the search gives npos; the clamp to the size keeps remove_prefix
  // within the view.
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  constexpr std::string_view kInclude = "include";
  if (!rest.starts_with(kInclude)) return std::nullopt;
  rest.remove_prefix(kInclude.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  const auto close = rest.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  // For "a.h" the closing quote is at 4, so three characters are taken. The result is a view into
  // the caller's line.
  return rest.substr(1, close - 1);
}

}  // namespace

// On equal lengths the first layer listed wins, and an empty folder name never matches.
const Layer* LayerOfPath(const std::vector<Layer>& layers, std::string_view path) {
  const Layer* best = nullptr;
  std::size_t bestLength = 0;
  for (const Layer& layer : layers)
    for (std::string_view folder : layer.folders)
      if (path.starts_with(folder) && folder.size() > bestLength) {
        best = &layer;
        bestLength = folder.size();
      }
  return best;
}

// Walks everything reachable from `from`, starting with itself, so a layer may see its own files.
bool MaySee(const std::vector<Layer>& layers, const Layer& from, const Layer& to) {
  std::set<std::string_view> seen;
  std::vector<const Layer*> pending{&from};
  while (!pending.empty()) {
    const Layer* layer = pending.back();
    pending.pop_back();
    if (layer->name == to.name) return true;
    // Skips a layer reached a second time; this also ends the walk if layers form a cycle.
    if (!seen.insert(layer->name).second) continue;
    for (std::string_view name : layer->beneath)
      if (const Layer* below = LayerNamed(layers, name)) pending.push_back(below);
  }
  return false;
}

std::vector<Finding> CheckFile(const std::vector<Layer>& layers, const SourceFile& file) {
  std::vector<Finding> findings;
  const Layer* from = LayerOfPath(layers, file.path);
  if (!from) {
    findings.push_back(file.path + ":1: lies in no layer");
    return findings;
  }
  std::istringstream lines(file.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto target = QuotedInclude(line);
    if (!target) continue;
    const std::string where = file.path + ":" + std::to_string(number) + ": includes \"" + std::string(*target) + "\"";
    const Layer* to = LayerOfPath(layers, *target);
    if (!to)
      findings.push_back(where + ", which lies in no layer");
    else if (!MaySee(layers, *from, *to))
      findings.push_back(where + ": " + std::string(from->name) + " may not include " + std::string(to->name));
  }
  return findings;
}

}  // namespace layering
