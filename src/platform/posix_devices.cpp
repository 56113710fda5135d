#include "platform/posix_devices.h"

namespace plinar {

// Not built yet: nothing uses the files and the printer so far.
FileFacts PosixDevices::Examine(const std::string&) { return {}; }
Fault PosixDevices::ListDirectory(const std::string&, std::vector<std::string>&) { return ErrorCode::PathNotFound; }
Fault PosixDevices::ReadFile(const std::string&, std::string&) { return ErrorCode::FileNotFound; }
Fault PosixDevices::CreateFile(const std::string&, std::unique_ptr<FileWriter>&) { return ErrorCode::TooManyFiles; }
Fault PosixDevices::Rename(const std::string&, const std::string&) { return ErrorCode::DeviceIoError; }
Fault PosixDevices::Remove(const std::string&) { return ErrorCode::DeviceIoError; }
Fault PosixDevices::OpenPrinter(std::unique_ptr<PrinterPort>&) { return ErrorCode::DeviceUnavailable; }

}  // namespace plinar
