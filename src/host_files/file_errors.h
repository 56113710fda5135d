// The one translation of the host's errors, met with a data file, into the
// program's, for both hosts. The same host error means different things to
// each piece of work: a missing entry is a missing file to a load and a
// missing directory to a save, which creates its file.
#pragma once

#include "runtime/fatal_error.h"

namespace plinar {

enum class FileWork { Loading, Creating, Writing };

// error: an errno value (any int; an unknown one gets the general error of
// the work).
ErrorCode FileError(int error, FileWork work);

}  // namespace plinar
