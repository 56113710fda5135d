#include "data/data_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/file_items.h"
#include "console/line_input.h"
#include "console/output.h"
#include "data/file_name.h"

namespace plinar {
namespace {

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& bytes) : bytes_(bytes) {}
  void Write(unsigned char byte) override { bytes_ += static_cast<char>(byte); }

 private:
  std::string& bytes_;
};

// Asks until the answer is not empty; returns the host path of the name.
std::string AskDataFilePath(Run& run, Place place) {
  std::string typed;
  do {
    ClearScreen(run.console);
    typed = ReadLine(run.console, "Nombre del fichero: ", false, {ItemKind::Text})[0].text;
  } while (typed.empty());
  return FindHostPath(run.console.devices, CheckDataFileName(typed, place));
}

std::int16_t ReadInteger(FileItems& items, Place place) {
  return static_cast<std::int16_t>(items.ReadNumber(ItemKind::Integer, place));
}

// The count, one line a pair, the axis divisions and the degree, as number
// items with CR LF line ends.
std::string DataFileText(const DataSet& data) {
  std::string bytes;
  StringSink sink(bytes);
  LineChannel file(sink, 0);
  WriteItem(file, Integer(data.N), Separator::End);
  for (int i = 1; i <= data.N; ++i) {
    WriteItem(file, Double(data.X[i]), Separator::Zone);
    WriteItem(file, Double(data.Y[i]), Separator::End);
  }
  WriteItem(file, Integer(data.NX), Separator::Zone);
  WriteItem(file, Integer(data.NY), Separator::Zone);
  WriteItem(file, Integer(data.M), Separator::End);
  return bytes;
}

}  // namespace

void SaveData(Run& run) {
  const std::string path = AskDataFilePath(run, Place::SaveName);
  Devices& devices = run.console.devices;
  // Checked before anything is written: the rename would replace the file,
  // whatever it is and whoever may write it.
  const FileFacts target = devices.Examine(path);
  if (target.directory || target.special || (target.exists && target.read_only))
    FatalError(ErrorCode::PathFileAccessError, Place::SaveTarget);

  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  if (const Fault fault = devices.CreateBeside(path, temporary, writer)) FatalError(*fault, Place::SaveCreate);
  Place where = Place::SaveWrite;
  Fault fault = writer->Write(DataFileText(run.data));
  if (!fault) {
    where = Place::SaveFinish;
    fault = writer->Finish();
  }
  if (!fault) {
    where = Place::SaveRename;
    fault = devices.Rename(temporary, path);
  }
  if (fault) {
    writer.reset();
    devices.Remove(temporary);
    FatalError(*fault, where);
  }
}

void LoadData(Run& run) {
  const std::string path = AskDataFilePath(run, Place::LoadName);
  std::unique_ptr<FileReader> reader;
  if (const Fault fault = run.console.devices.OpenFile(path, reader)) FatalError(*fault, Place::LoadOpen);

  // Read into a record of its own: the data set changes only once the whole
  // file has been read and fits.
  FileItems items(*reader, run.console.keyboard);
  DataSet loaded = run.data;  // slots above the new count keep what they held
  loaded.N = ReadInteger(items, Place::LoadCount);
  if (loaded.N > DataSet::kCapacity) return Refuse(run.console, "*** Recuerde que el máximo son 200 ***");
  for (int i = 1; i <= loaded.N; ++i) {
    loaded.X[i] = items.ReadNumber(ItemKind::Double, Place::LoadPair);
    loaded.Y[i] = items.ReadNumber(ItemKind::Double, Place::LoadPair);
  }
  loaded.NX = ReadInteger(items, Place::LoadSettings);
  loaded.NY = ReadInteger(items, Place::LoadSettings);
  loaded.M = ReadInteger(items, Place::LoadSettings);
  if (loaded.M > DataSet::kHighestDegree) return Refuse(run.console, "***** NO ME ES POSIBLE *****");
  run.data = loaded;
}

}  // namespace plinar
