// The host's errors met with a data file, as the program names them: the same
// error means one thing to a load and another to a save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/file_errors.h"
#include "case_name.h"

namespace plinar {
namespace {

struct Mapping {
  int error;
  ErrorCode loading;
  ErrorCode creating;
  ErrorCode writing;
};

class FileErrors : public ::testing::TestWithParam<Mapping> {};

TEST_P(FileErrors, EachWorkGetsItsOwnError) {
  const Mapping& m = GetParam();
  EXPECT_EQ(FileError(m.error, FileWork::Loading), m.loading) << m.error;
  EXPECT_EQ(FileError(m.error, FileWork::Creating), m.creating) << m.error;
  EXPECT_EQ(FileError(m.error, FileWork::Writing), m.writing) << m.error;
}

using E = ErrorCode;
INSTANTIATE_TEST_SUITE_P(
    Errno, FileErrors,
    ::testing::Values(
        // A missing entry: the file to a load, a directory on the way to a save.
        Mapping{ENOENT, E::FileNotFound, E::PathNotFound, E::PathNotFound},
        Mapping{ENOTDIR, E::PathNotFound, E::PathNotFound, E::PathNotFound},
        Mapping{EISDIR, E::PathFileAccessError, E::PathFileAccessError, E::PathFileAccessError},
        Mapping{EIO, E::DeviceIoError, E::DeviceIoError, E::DeviceIoError},
        // A socket or a device without its hardware is no file to load.
        Mapping{ENXIO, E::PathFileAccessError, E::TooManyFiles, E::DeviceIoError},
        Mapping{ENODEV, E::PathFileAccessError, E::TooManyFiles, E::DeviceIoError},
        // No right to open a file for reading is, as any failure to open it, no file.
        Mapping{EACCES, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{EPERM, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{EROFS, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{ETXTBSY, E::FileNotFound, E::PermissionDenied, E::PermissionDenied},
        Mapping{ENOSPC, E::FileNotFound, E::DiskFull, E::DiskFull},
        Mapping{EDQUOT, E::FileNotFound, E::DiskFull, E::DiskFull},
        Mapping{EFBIG, E::FileNotFound, E::DiskFull, E::DiskFull},
        // Anything else: the general error of each work.
        Mapping{EMFILE, E::FileNotFound, E::TooManyFiles, E::DeviceIoError},
        Mapping{ELOOP, E::FileNotFound, E::TooManyFiles, E::DeviceIoError},
        Mapping{0, E::FileNotFound, E::TooManyFiles, E::DeviceIoError},
        Mapping{-1, E::FileNotFound, E::TooManyFiles, E::DeviceIoError}),
                         [](const auto& test) {
                           return test_names::CaseName(test.index, std::strerror(test.param.error));
                         });

}  // namespace
}  // namespace plinar
