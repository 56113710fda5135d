// Loads arbitrary bytes as a data file through the dialogue of the data-entry
// menu. Every load must end in one of three ways: the data set loaded within
// its limits, refused with its message and left as it was, or the run ended
// by a report of the loading ("Input past end of file", "Overflow", "Type
// mismatch"). A loaded data set must then list, save and load again into the
// same count and settings. Anything else aborts.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/fatal_report.h"
#include "memory_devices.h"
#include "scripted_run.h"

namespace {

using plinar::DataSet;
using plinar::ErrorCode;
using plinar::Place;
using plinar::testing::ScriptedRun;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsLoadReport(const std::string& row) {
  for (ErrorCode code : {ErrorCode::InputPastEndOfFile, ErrorCode::Overflow, ErrorCode::TypeMismatch})
    for (Place place : {Place::LoadCount, Place::LoadPair, Place::LoadSettings})
      if (row == std::string(plinar::ErrorMessage(code)) + " in module PLINAR   at address " + plinar::AddressText(place))
        return true;
  return false;
}

bool SameSettings(const DataSet& a, const DataSet& b) {
  return a.N == b.N && a.NX == b.NX && a.NY == b.NY && a.M == b.M;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);

  ScriptedRun load("1\r8\rFUZZ\r", /*record_waits=*/false);
  load.devices().AddFile("FUZZ.DAT", file);
  load.Play();
  const DataSet& loaded = load.run().data;
  // Nothing reads or writes slot 0.
  Check(loaded.X[0] == 0 && loaded.Y[0] == 0);

  if (IsLoadReport(load.Row(3))) return 0;
  const std::string refusal = load.Row(2);
  if (refusal == "*** Recuerde que el máximo son 200 ***" || refusal == "***** NO ME ES POSIBLE *****") {
    Check(SameSettings(loaded, DataSet{}) && loaded.X == DataSet{}.X && loaded.Y == DataSet{}.Y);
    return 0;
  }
  Check(load.Row(1) == "                          **** ENTRAR DATOS ****");
  Check(loaded.N <= DataSet::kCapacity && loaded.M <= DataSet::kHighestDegree);

  // Listed, saved under another name and loaded from it again.
  ScriptedRun again("1\r8\rFUZZ\r6\r 7\rCOPIA\r8\rCOPIA\r", /*record_waits=*/false);
  again.devices().AddFile("FUZZ.DAT", file);
  again.Play();
  Check(again.devices().File("COPIA.DAT") != nullptr);
  if (again.Row(1) != "                          **** ENTRAR DATOS ****") {
    // A value within a hair of the largest double is written with 16 digits
    // that lie beyond it, and reading them back overflows.
    bool near_the_largest = false;
    for (int i = 1; i <= loaded.N; ++i)
      near_the_largest = near_the_largest || std::fabs(loaded.X[i]) > 1.797693134862315e308 ||
                         std::fabs(loaded.Y[i]) > 1.797693134862315e308;
    Check(near_the_largest && again.Row(3) == std::string("Overflow in module PLINAR   at address ") +
                                                   plinar::AddressText(Place::LoadPair));
    return 0;
  }
  Check(SameSettings(again.run().data, loaded));
  return 0;
}
