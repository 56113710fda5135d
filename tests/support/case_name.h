// Names for the cases of a parameterised suite. GoogleTest numbers them
// unless told otherwise, and a number says nothing in a test log.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fatal_error.h"

namespace plinar::test_names {

// The case's number, then what it is: the text with each run of characters
// other than ASCII letters and digits made one underscore (GoogleTest takes
// nothing else in a name), cut to 40 characters. The number keeps two cases
// of the same text apart.
std::string CaseName(std::size_t index, std::string_view what);

// Bytes spelt so that a name can show them: a letter or digit as itself, any
// other byte as x and its two hexadecimal digits.
std::string Bytes(std::string_view bytes);

// The name generator of a suite whose cases hold their text in a member:
// INSTANTIATE_TEST_SUITE_P(..., NameFrom<&Case::text>()).
template <auto kMember>
struct NameFrom {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(info.index, info.param.*kMember);
  }
};

// A case that ends in the fatal error report, by the report's message and
// place.
std::string FaultName(std::size_t index, ErrorCode code, Place place);

// A place of the fatal error report by its name in the table of places.
inline std::string_view PlaceName(Place place) {
  switch (place) {
#define PLINAR_PLACE(name, address) \
  case Place::name:                 \
    return #name;
#include "runtime/error_places.def"
#undef PLINAR_PLACE
  }
  return "Unknown";
}

}  // namespace plinar::test_names
