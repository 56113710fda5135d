#include "data/file_name.h"

#include <algorithm>

namespace plinar {
namespace {

// The longest full name the original system took, counted here on the typed
// name with ".dat" added: today's current directory is routinely deeper than
// that system allowed, and counting it would refuse every name there.
constexpr std::size_t kLongestName = 129;
constexpr std::size_t kLongestBase = 8;
constexpr std::string_view kExtension = ".DAT";
constexpr std::string_view kRefused = "\"+,;<=>[]|*?:";

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  return upper;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// The entry that stands for the part, or the part itself.
std::string MatchEntry(const std::vector<std::string>& names, const std::string& part) {
  const std::string* found = nullptr;
  for (const std::string& name : names) {
    if (!SameIgnoringCase(name, part)) continue;
    if (name == part) return name;
    if (found == nullptr || name < *found) found = &name;
  }
  return found != nullptr ? *found : part;
}

std::string Join(const std::string& path, const std::string& part) {
  if (path.empty()) return part;
  return path.back() == '/' ? path + part : path + '/' + part;
}

}  // namespace

DataFileName CheckDataFileName(std::string_view typed, Place place) {
  if (typed.size() + kExtension.size() > kLongestName) FatalError(ErrorCode::BadFileName, place);
  std::string name = UpperCase(typed);
  if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') name.erase(0, 2);
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126 || kRefused.find(c) != std::string_view::npos)
      FatalError(ErrorCode::BadFileName, place);
  }

  DataFileName parts;
  parts.from_root = !name.empty() && IsSeparator(name.front());
  std::string part;
  for (char c : name) {
    if (!IsSeparator(c)) {
      part += c;
    } else if (!part.empty()) {
      parts.folders.push_back(part);
      part.clear();
    }
  }
  // ".dat" is added to the last part: it must stay a name of at most 8
  // characters and one extension.
  if (part.empty() || part.size() > kLongestBase || part.find('.') != std::string::npos)
    FatalError(ErrorCode::BadFileName, place);
  parts.file = part + std::string(kExtension);
  return parts;
}

std::string FindHostPath(Devices& devices, const DataFileName& name) {
  std::string path = name.from_root ? "/" : "";
  std::vector<std::string> parts = name.folders;
  parts.push_back(name.file);
  for (const std::string& part : parts) {
    std::string entry = part;
    std::vector<std::string> names;
    if (part != "." && part != ".." && !devices.ListDirectory(path.empty() ? "." : path, names))
      entry = MatchEntry(names, part);
    path = Join(path, entry);
  }
  return path;
}

}  // namespace plinar
