// The state of one run of the program: every routine works on this, and on
// nothing hidden, so each test starts a fresh run.
#pragma once

#include "console/console.h"
#include "records/data_set.h"
#include "records/fit_result.h"
#include "records/normal_system.h"
#include "records/student_table.h"

namespace plinar {

struct Run {
  Run(Keyboard& keyboard, Display& display, Devices& devices, bool interactive)
      : console(keyboard, display, devices, interactive) {}

  Console console;
  DataSet data;
  NormalSystem normal;
  FitResult fit;
  StudentTable student;
};

}  // namespace plinar
