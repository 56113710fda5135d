// The printer of the run: the channel's bytes go to the first parallel port,
// opened by the first character sent to it and kept open to the end of the
// run. A failure of the port ends the run at once; nothing is retried and the
// user is never asked.
#pragma once
#include <memory>

#include "console/channel.h"
#include "console/devices.h"

namespace plinar {

constexpr int kPrinterWidth = 80;

class PrinterSink : public ByteSink {
 public:
  explicit PrinterSink(Devices& devices) : devices_(devices) {}
  void Write(unsigned char byte) override;
  // One listing is complete: the port flushes it or hands it on as one job.
  void EndListing();

 private:
  // A failure ends the run with its report, a break with "*Break*".
  static void Outcome(const Printed& printed, Place place);

  Devices& devices_;
  std::unique_ptr<PrinterPort> port_;
};

}  // namespace plinar
