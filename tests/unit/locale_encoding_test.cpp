// The terminal's character set as the environment's locale variables name
// it: which variable decides, and which entry of it.
#include "platform/locale_encoding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace plinar {
namespace {

struct EnvironmentCase {
  const char* what;
  std::vector<std::string> entries;
  TextEncoding encoding;
};

// Every name carries its codeset (or is the C locale), so no locale files are
// read and the cases hold on any system.
const EnvironmentCase kCases[] = {
    {"LC_ALL before LC_CTYPE and LANG",
     {"LANG=es_ES.UTF-8", "LC_CTYPE=es_ES.UTF-8", "LC_ALL=es_ES.ISO-8859-1"},
     TextEncoding::Latin1},
    {"LC_CTYPE before LANG", {"LANG=es_ES.UTF-8", "LC_CTYPE=es_ES.ISO-8859-15"}, TextEncoding::Latin9},
    {"an empty LC_ALL passed over", {"LC_ALL=", "LC_CTYPE=es_ES.ISO-8859-15", "LANG=C"}, TextEncoding::Latin9},
    {"an empty LC_ALL and LC_CTYPE passed over", {"LC_ALL=", "LC_CTYPE=", "LANG=es_ES.UTF-8"}, TextEncoding::Utf8},
    {"LANG alone", {"HOME=/", "LANG=es_ES.utf8@euro"}, TextEncoding::Utf8},
    {"the first of two entries of a name, as getenv finds it",
     {"LANG=es_ES.ISO-8859-1", "LANG=es_ES.UTF-8"},
     TextEncoding::Latin1},
    {"an empty first entry hides a later one", {"LC_ALL=", "LC_ALL=es_ES.UTF-8", "LANG=C"}, TextEncoding::Ascii},
    {"names that only begin like the variables",
     {"LANGUAGE=es_ES.UTF-8", "LC_ALLX=es_ES.UTF-8", "LC_CTYPE_=es_ES.UTF-8", "L", "LC_", "LANG"},
     TextEncoding::Ascii},
    {"no variable set", {"PATH=/bin"}, TextEncoding::Ascii},
    {"an empty environment", {}, TextEncoding::Ascii},
};

// The process's environment for the while of one case.
class SwappedEnvironment {
 public:
  explicit SwappedEnvironment(const std::vector<std::string>& entries) : saved_(environ) {
    for (const std::string& entry : entries) pointers_.push_back(const_cast<char*>(entry.c_str()));
    pointers_.push_back(nullptr);
    environ = pointers_.data();
  }
  SwappedEnvironment(const SwappedEnvironment&) = delete;
  SwappedEnvironment& operator=(const SwappedEnvironment&) = delete;
  ~SwappedEnvironment() { environ = saved_; }

 private:
  char** saved_;
  std::vector<char*> pointers_;
};

TEST(LocaleEncoding, TheVariableThatSetsTheCharacterTypesDecides) {
  for (const EnvironmentCase& c : kCases) {
    TextEncoding found;
    {
      const SwappedEnvironment environment(c.entries);
      found = LocaleEncoding();
    }
    EXPECT_EQ(found, c.encoding) << c.what;
  }
}

}  // namespace
}  // namespace plinar
