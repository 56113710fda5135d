#include "memory_devices.h"

namespace plinar::testing {

// Not built yet: nothing uses the files and the printer so far.
FileFacts MemoryDevices::Examine(const std::string&) { return {}; }
Fault MemoryDevices::ListDirectory(const std::string&, std::vector<std::string>&) { return ErrorCode::PathNotFound; }
Fault MemoryDevices::ReadFile(const std::string&, std::string&) { return ErrorCode::FileNotFound; }
Fault MemoryDevices::CreateFile(const std::string&, std::unique_ptr<FileWriter>&) { return ErrorCode::TooManyFiles; }
Fault MemoryDevices::Rename(const std::string&, const std::string&) { return ErrorCode::DeviceIoError; }
Fault MemoryDevices::Remove(const std::string&) { return ErrorCode::DeviceIoError; }
Fault MemoryDevices::OpenPrinter(std::unique_ptr<PrinterPort>&) { return ErrorCode::DeviceUnavailable; }

}  // namespace plinar::testing
