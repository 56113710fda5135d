// The host's errors met with a data file, as the program names them: the same
// error means one thing to a load and another to a save. Both hosts use this
// one table.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "host_files/file_errors.h"

namespace plinar {
namespace {

struct Mapping {
  const char* name;
  int error;
  ErrorCode loading;
  ErrorCode creating;
  ErrorCode writing;
};

void PrintTo(const Mapping& m, std::ostream* out) { *out << m.name; }

class FileErrors : public ::testing::TestWithParam<Mapping> {};

TEST_P(FileErrors, EachWorkGetsItsOwnError) {
  const Mapping& m = GetParam();
  EXPECT_EQ(FileError(m.error, FileWork::Loading), m.loading);
  EXPECT_EQ(FileError(m.error, FileWork::Creating), m.creating);
  EXPECT_EQ(FileError(m.error, FileWork::Writing), m.writing);
}

using E = ErrorCode;
INSTANTIATE_TEST_SUITE_P(
    Errno, FileErrors,
    ::testing::Values(
        // A missing entry: the file to a load, a directory on the way to a save.
        Mapping{"ENOENT", ENOENT, E::FileNotFound, E::PathNotFound, E::PathNotFound},
        Mapping{"ENOTDIR", ENOTDIR, E::PathNotFound, E::PathNotFound, E::PathNotFound},
        Mapping{"EISDIR", EISDIR, E::PathFileAccessError, E::PathFileAccessError, E::PathFileAccessError},
        // Links that go round: no file, to a save as to a load.
        Mapping{"ELOOP", ELOOP, E::FileNotFound, E::FileNotFound, E::FileNotFound},
        // The new file cannot be put where the name leads.
        Mapping{"EXDEV", EXDEV, E::PathFileAccessError, E::PathFileAccessError, E::PathFileAccessError},
        Mapping{"EIO", EIO, E::DeviceIoError, E::DeviceIoError, E::DeviceIoError},
        // A drive with no medium, and a medium it cannot read.
        Mapping{"ENOMEDIUM", ENOMEDIUM, E::DiskNotReady, E::DiskNotReady, E::DiskNotReady},
        Mapping{"EMEDIUMTYPE", EMEDIUMTYPE, E::DiskMediaError, E::DiskMediaError, E::DiskMediaError},
        // A socket or a device without its hardware is no file to load.
        Mapping{"ENXIO", ENXIO, E::PathFileAccessError, E::TooManyFiles, E::DeviceIoError},
        Mapping{"ENODEV", ENODEV, E::PathFileAccessError, E::TooManyFiles, E::DeviceIoError},
        // No right to open a file for reading is, as any failure to open it, no file.
        Mapping{"EACCES", EACCES, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{"EPERM", EPERM, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{"EROFS", EROFS, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{"ETXTBSY", ETXTBSY, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{"ENOSPC", ENOSPC, E::FileNotFound, E::DiskFull, E::DiskFull},
        Mapping{"EDQUOT", EDQUOT, E::FileNotFound, E::DiskFull, E::DiskFull},
        Mapping{"EFBIG", EFBIG, E::FileNotFound, E::DiskFull, E::DiskFull},
        // Every name for the new file taken, or no file left to open: too many
        // files, whatever the work.
        Mapping{"EEXIST", EEXIST, E::FileNotFound, E::TooManyFiles, E::TooManyFiles},
        Mapping{"EMFILE", EMFILE, E::FileNotFound, E::TooManyFiles, E::TooManyFiles},
        Mapping{"ENFILE", ENFILE, E::FileNotFound, E::TooManyFiles, E::TooManyFiles},
        // Anything else: the general error of each work.
        Mapping{"EINVAL", EINVAL, E::FileNotFound, E::TooManyFiles, E::DeviceIoError},
        Mapping{"zero", 0, E::FileNotFound, E::TooManyFiles, E::DeviceIoError},
        Mapping{"minus_one", -1, E::FileNotFound, E::TooManyFiles, E::DeviceIoError}),
    [](const ::testing::TestParamInfo<Mapping>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace plinar
