// The window's size when the kernel tells none (a descriptor that is no
// terminal): COLUMNS and LINES, each a count of 1 to 65535 or passed over.
#include "platform/window_size.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace plinar {
namespace {

// Sets the two variables for the while it lives (nullptr: unset), and puts
// back what they were.
class Variables {
 public:
  Variables(const char* columns, const char* lines) {
    Save("COLUMNS", saved_columns_);
    Save("LINES", saved_lines_);
    Set("COLUMNS", columns);
    Set("LINES", lines);
  }
  ~Variables() {
    Set("COLUMNS", saved_columns_ ? saved_columns_->c_str() : nullptr);
    Set("LINES", saved_lines_ ? saved_lines_->c_str() : nullptr);
  }

 private:
  static void Save(const char* name, std::optional<std::string>& into) {
    if (const char* value = std::getenv(name)) into = value;
  }
  static void Set(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  std::optional<std::string> saved_columns_, saved_lines_;
};

TEST(ReadWindowOrEnvironment, TheVariablesWhereTheKernelTellsNoWindow) {
  struct Case {
    const char* what;
    const char* columns;
    const char* lines;
    int rows;  // 0: nothing told
    int wide;
  };
  const Case cases[] = {
      {"both", "120", "40", 40, 120},
      {"COLUMNS alone", "70", nullptr, 25, 70},
      {"LINES alone", nullptr, "20", 20, 80},
      {"neither", nullptr, nullptr, 0, 0},
      {"empty", "", "", 0, 0},
      {"not counts", "12abc", "-3", 0, 0},
      {"zero and too large", "0", "65536", 0, 0},
      {"the largest", "65535", "1", 1, 65535},
  };
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  for (const Case& c : cases) {
    const Variables set(c.columns, c.lines);
    const auto window = ReadWindowOrEnvironment(fileno(file));
    if (c.rows == 0) {
      EXPECT_FALSE(window.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(window.has_value()) << c.what;
    EXPECT_EQ(window->rows, c.rows) << c.what;
    EXPECT_EQ(window->columns, c.wide) << c.what;
    EXPECT_EQ(window->pixel_width, 0) << c.what;
  }
  std::fclose(file);
}

}  // namespace
}  // namespace plinar
