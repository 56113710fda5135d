/*
 * Hands bytes singly to a port opened on demand, and passes the result of each port operation
 * through one check that ends the run on a fault.
 */
#include "console/printer.h"

#include "console/break_key.h"

namespace plinar {

void PrinterSink::Write(unsigned char byte) {
  if (!port_) {
    if (const Fault fault = devices_.OpenPrinter(port_)) FatalError(*fault, Place::PrinterOpen);
  }
  const char c = static_cast<char>(byte);
  Outcome(port_->Write(std::string_view(&c, 1)), Place::PrinterWrite);
}

void PrinterSink::EndListing() {
  // A run that printed nothing has no port to finish.
  if (port_) Outcome(port_->EndListing(), Place::PrinterEndListing);
}

void PrinterSink::Outcome(const Printed& printed, Place place) {
  BreakIfBroken(printed);
  if (printed.fault) FatalError(*printed.fault, place);
}

}  // namespace plinar
