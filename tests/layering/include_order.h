#pragma once
// Checks that every quoted include of a source tree goes down the layers.
// A layer names the folders it holds and the layers directly beneath it; a
// file may include its own layer and everything beneath, step by step.

#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct Layer {
  std::string_view name;
  std::vector<std::string_view> folders;  // relative to the tree's root, each ending in '/'
  std::vector<std::string_view> beneath;  // the layers this one sees directly
};

struct SourceFile {
  std::string path;  // relative to the tree's root, '/' separated
  std::string text;
};

// One finding, as "path:line: message".
using Finding = std::string;

// The layer holding `path`: the one whose folder is the longest prefix of it;
// nullptr when no folder holds it.
const Layer* LayerOfPath(const std::vector<Layer>& layers, std::string_view path);

// True when a file of `from` may include a file of `to`.
bool MaySee(const std::vector<Layer>& layers, const Layer& from, const Layer& to);

// The findings for `file`: each quoted include against the order, and a file
// that lies in no layer.
std::vector<Finding> CheckFile(const std::vector<Layer>& layers, const SourceFile& file);

}  // namespace layering
