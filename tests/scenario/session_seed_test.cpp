// The fuzz corpus's seeds must keep reaching what they were made for, or the
// fuzzer starts far from it: the whole session the capacity limits (200
// pairs, the refused 201st value, the highest degree, the fit and its
// report); others a refused degree, a failed save and its cleanup, the key
// wait of the failure report, the printer's and the loading's failures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "memory_devices.h"
#include "scripted_run.h"
#include "session_input.h"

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

TEST(SessionSeed, EachSeedReachesWhatItWasMadeFor) {
  const struct {
    const char* seed;
    const char* shown;
  } cases[] = {
      {"degree_refused", "***** NO ME ES POSIBLE *****"},
      {"save_fails_at_rename", "Disk full in module PLINAR   at address 0012:0006"},
      {"save_fails_part_way", "Disk full in module PLINAR   at address 0012:0004"},
      {"hit_any_key_after_log_zero", "Hit any key to return to system"},
      {"print_fails_out_of_paper", "Out of paper in module PLINAR   at address 0011:0002"},
      {"load_fails_media_error", "Disk-media error in module PLINAR   at address 0013:0002"},
  };
  for (const auto& c : cases) {
    const auto run = SessionRun(Seed(c.seed), true);
    run->Play();
    EXPECT_GE(run->FirstWaitShowing(c.shown), 0) << c.seed << ": " << run->Rows(1, 25);
  }
}

TEST(SessionSeed, AFailedSaveLeavesNoTemporaryFileBehind) {
  for (const char* seed : {"save_fails_at_rename", "save_fails_part_way"}) {
    const auto run = SessionRun(Seed(seed), true);
    run->Play();
    EXPECT_EQ(run->devices().Entries("/home/user"), std::vector<std::string>{}) << seed;
  }
}

}  // namespace
}  // namespace plinar::testing
