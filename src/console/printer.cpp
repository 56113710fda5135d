/*
 * Sends each byte to a printer port that the first Write opens, and hands any fault to FatalError
 * with its place.
 */
#include "console/printer.h"

namespace plinar {

void PrinterSink::Write(unsigned char byte) {
  if (!port_) {
    if (const Fault fault = devices_.OpenPrinter(port_)) FatalError(*fault, Place::PrinterOpen);
  }
  const char c = static_cast<char>(byte);
  if (const Fault fault = port_->Write(std::string_view(&c, 1))) FatalError(*fault, Place::PrinterWrite);
}

void PrinterSink::EndListing() {
  // No byte was written, so no listing needs ending.
  if (!port_) return;
  if (const Fault fault = port_->EndListing()) FatalError(*fault, Place::PrinterEndListing);
}

}  // namespace plinar
