// The rules a typed data file name is held to, and the parts it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_name.h"
#include "expect_fatal.h"
#include "case_name.h"

namespace plinar {
namespace {

TEST(DataFileName, GivesTheUpperCasePartsWithDat) {
  const DataFileName name = CheckDataFileName("c:\\Medidas/2024\\..\\enero", Place::SaveName);
  EXPECT_TRUE(name.from_root);
  EXPECT_EQ(name.folders, (std::vector<std::string>{"MEDIDAS", "2024", ".."}));
  EXPECT_EQ(name.file, "ENERO.DAT");

  const DataFileName plain = CheckDataFileName("datos", Place::SaveName);
  EXPECT_FALSE(plain.from_root);
  EXPECT_TRUE(plain.folders.empty());
  EXPECT_EQ(plain.file, "DATOS.DAT");
}

class BadName : public ::testing::TestWithParam<std::string> {};

TEST_P(BadName, EndsTheRunWithBadFileName) {
  EXPECT_FATAL(CheckDataFileName(GetParam(), Place::LoadName), ErrorCode::BadFileName, Place::LoadName);
}

// The characters below 32 and above 126 cannot be typed at the prompt; a
// name can still hold them.
INSTANTIATE_TEST_SUITE_P(Characters, BadName,
                         ::testing::Values(std::string("A\x01"), std::string("A\x1f"), std::string("A\x7f"),
                                           std::string("A\xa4"), std::string("\x82T"), std::string("A\tB"),
                                           std::string(1, '\0')),
                         [](const auto& test) { return test_names::CaseName(test.index, test_names::Bytes(test.param)); });

TEST(DataFileName, The129LimitCountsTheTypedNameWithDat) {
  const std::string folders = std::string(116, 'a') + "/";
  EXPECT_EQ(CheckDataFileName(folders + "12345678", Place::SaveName).file, "12345678.DAT");
  EXPECT_THROW(CheckDataFileName("a" + folders + "12345678", Place::SaveName), FatalErrorSignal);
}

}  // namespace
}  // namespace plinar
