// The fuzz corpus's whole session: it must keep reaching the capacity limits
// (200 pairs, the refused 201st value, the highest degree, the fit and its
// report), or the fuzzer starts far from them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scripted_run.h"

namespace plinar::testing {
namespace {

std::string Seed(const std::string& name) {
  std::ifstream file(std::string(PLINAR_CORPUS_DIR) + "/session/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SessionSeed, AWholeSessionReachesTheCapacityLimits) {
  ScriptedRun run(Seed("whole_session_200_pairs"));
  run.Play();
  EXPECT_GE(run.FirstWaitShowing("*** Recuerde que el máximo son 200 ***"), 0);
  EXPECT_EQ(run.run().data.N, 200);
  EXPECT_EQ(run.run().data.M, 10);
  EXPECT_GE(run.FirstWaitShowing("Valor de la Fexp ( 10 , 189 )="), 0);
  EXPECT_GE(run.FirstWaitShowing("** NO ME ES POSIBLE ** (grado>2)"), 0);
  EXPECT_GE(run.FirstWaitShowing(" y="), 0);
  EXPECT_EQ(run.Row(17), "Fin del programa, que tenga un buen día.");
}

}  // namespace
}  // namespace plinar::testing
