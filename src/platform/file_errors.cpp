#include "platform/file_errors.h"

#include <cerrno>

namespace plinar {

ErrorCode FileError(int error, FileWork work) {
  switch (error) {
    case ENOENT: return work == FileWork::Loading ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EISDIR: return ErrorCode::PathFileAccessError;
    case EIO: return ErrorCode::DeviceIoError;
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
    default: return work == FileWork::Creating ? ErrorCode::TooManyFiles : ErrorCode::DeviceIoError;
  }
}

}  // namespace plinar
