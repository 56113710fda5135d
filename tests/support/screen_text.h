// Building the rows a test expects.
#pragma once
#include <initializer_list>
#include <string>

namespace plinar::testing {

// Text that starts at a column (1-based) of its row.
inline std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

// The choice prompt as a row shows it, with the typed answer.
inline std::string ChoicePrompt(const std::string& answer = "") {
  std::string row = "                Elija opción : " + answer;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Rows joined with "\n", as ScriptedRun::Rows gives them.
inline std::string Lines(std::initializer_list<std::string> rows) {
  std::string joined;
  for (const std::string& row : rows) {
    if (&row != rows.begin()) joined += '\n';
    joined += row;
  }
  return joined;
}

}  // namespace plinar::testing
