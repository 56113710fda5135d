// The character set of the terminal from the name of its codeset, also when
// the locale that names it is not installed.
#include "terminal/codeset.h"

#include <gtest/gtest.h>

#include <string>
#include "case_name.h"

namespace plinar {
namespace {

// Holds two lookups to tables of cases: EncodingOfCodeset, from the name of a codeset to a
// TextEncoding, and CodesetOfLocaleName, from a locale name to the codeset written in it. Each
// table row becomes a test named from the row's first field. The last test feeds the second
// lookup's result to the first, working on strings alone.
struct NameCase {
  const char* name;
  TextEncoding encoding;
};

class Codeset : public ::testing::TestWithParam<NameCase> {};

TEST_P(Codeset, NamesItsCharacterSet) { EXPECT_EQ(EncodingOfCodeset(GetParam().name), GetParam().encoding); }

// Letter case and hyphens make no difference in these rows: "Utf-8" and "utf8" are one set,
// "ISO-8859-1" and "iso88591" another. A name outside the known sets, such as KOI8-R or the empty
// one, falls back to Ascii.
INSTANTIATE_TEST_SUITE_P(Cases, Codeset,
                         ::testing::Values(NameCase{"UTF-8", TextEncoding::Utf8}, NameCase{"utf8", TextEncoding::Utf8},
                                           NameCase{"Utf-8", TextEncoding::Utf8},
                                           NameCase{"ISO-8859-1", TextEncoding::Latin1},
                                           NameCase{"iso88591", TextEncoding::Latin1},
                                           NameCase{"ISO8859-15", TextEncoding::Latin9},
                                           NameCase{"iso885915", TextEncoding::Latin9},
                                           NameCase{"ANSI_X3.4-1968", TextEncoding::Ascii},
                                           NameCase{"KOI8-R", TextEncoding::Ascii}, NameCase{"", TextEncoding::Ascii},
                                           // Near misses are not the set.
                                           NameCase{"UTF-16", TextEncoding::Ascii},
                                           NameCase{"ISO-8859-2", TextEncoding::Ascii}),
                         test_names::NameFrom<&NameCase::name>());

struct LocaleCase {
  const char* locale;
  const char* codeset;
};

class LocaleName : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleName, GivesItsCodeset) {
  EXPECT_EQ(std::string(CodesetOfLocaleName(GetParam().locale)), GetParam().codeset) << GetParam().locale;
}

// The codeset is what stands between the dot and an '@', its spelling kept: "es_ES.utf8" gives
// "utf8". Without a dot the result is empty, even with a modifier, as in "de_DE@euro".
INSTANTIATE_TEST_SUITE_P(Cases, LocaleName,
                         ::testing::Values(LocaleCase{"es_ES.UTF-8", "UTF-8"}, LocaleCase{"es_ES.utf8", "utf8"},
                                           LocaleCase{"es_ES.ISO-8859-15@euro", "ISO-8859-15"},
                                           LocaleCase{"de_DE@euro", ""}, LocaleCase{"es_ES", ""},
                                           LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", "UTF-8"},
                                           LocaleCase{"", ""}),
                         test_names::NameFrom<&LocaleCase::locale>());

TEST(LocaleName, AnUninstalledUtf8LocaleIsUtf8) {
  EXPECT_EQ(EncodingOfCodeset(CodesetOfLocaleName("es_ES.UTF-8")), TextEncoding::Utf8);
  // No dot, so the empty codeset goes on to the first lookup and comes out as Ascii.
  EXPECT_EQ(EncodingOfCodeset(CodesetOfLocaleName("es_ES@euro")), TextEncoding::Ascii);
}

}  // namespace
}  // namespace plinar
