// The files and the printer of the page's run: the data files in a folder of
// the program's file system (in the browser, the page's persistent storage),
// and the printer as a file in that folder, each listing appended to it.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "console/devices.h"

namespace plinar {

// The storage's answer for a file given to it to keep.
enum class Kept { Yes, NoRoom, Failed };
// Keeps the bytes of the file at the host path `from` under the host path
// `as`, and answers once the storage has them or has failed.
using KeepFile = std::function<Kept(const std::string& from, const std::string& as)>;

class PageDevices : public Devices {
 public:
  // folder: the whole disk of the run (see InFolder), or empty for the host's
  // own paths; printer_file: where the listings go; keep: given each file
  // saved and the printer file after each listing, before either counts as
  // done, or empty when nothing keeps the files.
  PageDevices(std::string folder, std::string printer_file, KeepFile keep)
      : folder_(std::move(folder)), printer_file_(std::move(printer_file)), keep_(std::move(keep)) {}

  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) override;
  Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;

 private:
  // The host path of a path of the program; false for one that leads out of
  // the folder.
  bool HostPath(const std::string& path, std::string& host) const;

  std::string folder_;
  std::string printer_file_;
  KeepFile keep_;
};

}  // namespace plinar
