#include "host_files/file_errors.h"

#include <cerrno>

namespace plinar {

ErrorCode FileError(int error, FileWork work) {
  switch (error) {
    case ENOENT: return work == FileWork::Loading ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EISDIR: return ErrorCode::PathFileAccessError;
    // Links that go round, or more of them than the host follows: the name
    // leads to no file, to a save as to a load.
    case ELOOP: return ErrorCode::FileNotFound;
    // The file cannot be put where the name leads (another file system).
    case EXDEV: return ErrorCode::PathFileAccessError;
    case EIO: return ErrorCode::DeviceIoError;
#ifdef ENOMEDIUM
    // A drive with no medium in it, and one it cannot read.
    case ENOMEDIUM: return ErrorCode::DiskNotReady;
#endif
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE: return ErrorCode::DiskMediaError;
#endif
    default: break;
  }
  if (work == FileWork::Loading) {
    // A socket, or a device with nothing behind it: a name that is no file,
    // as a directory is.
    if (error == ENXIO || error == ENODEV) return ErrorCode::PathFileAccessError;
    return ErrorCode::FileNotFound;
  }
  switch (error) {
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return ErrorCode::PermissionDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return ErrorCode::DiskFull;
    // No name left to take, or no file left to open.
    case EEXIST: case EMFILE: case ENFILE: return ErrorCode::TooManyFiles;
    default: return work == FileWork::Creating ? ErrorCode::TooManyFiles : ErrorCode::DeviceIoError;
  }
}

}  // namespace plinar
