// Failures the program does not check beforehand end the run with the fatal
// error report. FatalError unwinds to the top of the run, which writes it.
#pragma once
#include <cstdint>
#include <string_view>

namespace plinar {

enum class ErrorCode : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  FileNotFound = 53,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

std::string_view ErrorMessage(ErrorCode code);

// Where a failing operation stands, shown after " at address " as SSSS:OOOO:
// the high half numbers the routine, the low half the operation in it.
// This enumeration is the one table of those places; keep values unique and
// never reuse one, so a report can always be traced back.
enum class Place : std::uint32_t {
  // 0001 menu choice
  ChoiceToItemRound = 0x0001'0001,
  ChoiceToItemRange = 0x0001'0002,
  MenuColumn = 0x0001'0003,
  // 0003 text to number
  TextToNumberOverflow = 0x0003'0001,
  TextToNumberTypeMismatch = 0x0003'0002,
  // 0004 data entry
  EnterValuesCount = 0x0004'0001,
  // 0005 normal equations
  NormalPower = 0x0005'0001,
  NormalSumS = 0x0005'0002,
  NormalProductB = 0x0005'0003,
  NormalSumB = 0x0005'0004,
  // 0006 inversion
  InvertColumnK = 0x0006'0001,
  InvertReduction = 0x0006'0002,
  InvertRowK = 0x0006'0003,
  InvertPivot = 0x0006'0004,
  // 0007 coefficients
  SolveProduct = 0x0007'0001,
  SolveSum = 0x0007'0002,
  // 0008 fit statistics
  StatsSSR = 0x0008'0001,
  StatsSquare = 0x0008'0002,
  StatsSums = 0x0008'0003,
  StatsMean = 0x0008'0004,
  StatsCorrection = 0x0008'0005,
  StatsR2 = 0x0008'0006,
  StatsS2 = 0x0008'0007,
  StatsRoot = 0x0008'0008,
  StatsHalfWidth = 0x0008'0009,
  StatsF = 0x0008'000A,
  StatsDegreesOfFreedom = 0x0008'000B,
  // 0009 Student t
  StudentT = 0x0009'0001,
  // 000A analysis report
  ReportScaleX = 0x000A'0001,
  ReportScaleY = 0x000A'0002,
  ReportCounts = 0x000A'0003,
  // 000B obtain x
  ObtainXLinear = 0x000B'0001,
  ObtainXDiscriminant = 0x000B'0002,
  ObtainXRoot = 0x000B'0003,
  // 000C obtain y
  ObtainYPower = 0x000C'0001,
  ObtainYSum = 0x000C'0002,
  // 000D the run itself: anything that escapes the routines above
  RunUnforeseen = 0x000D'0001,
  // 000E graphics screen: a point whose pixel lies beyond the 32-bit range
  GraphicsPoint = 0x000E'0001,
  // 000F fit graph
  GraphStep = 0x000F'0001,       // the sample step and end in single precision
  GraphSample = 0x000F'0002,     // the next sample x
  GraphCurve = 0x000F'0003,      // the polynomial at a sample
  GraphPixelX = 0x000F'0004,     // px of a sample or a pair
  GraphPixelY = 0x000F'0005,     // py of a sample or a pair
  GraphMark = 0x000F'0006,       // the corners of a pair's mark
  GraphTicksX = 0x000F'0007,
  GraphTicksY = 0x000F'0008,
  // 0040 transformations menu and its transforms
  TransformNumber = 0x0040'0001,
  TransformSum = 0x0040'0002,
  TransformProduct = 0x0040'0003,
  TransformReciprocal = 0x0040'0004,
  TransformPower = 0x0040'0005,
  TransformDecimalLog = 0x0040'0006,
  TransformNaturalLog = 0x0040'0007,
  // 0011 printer channel
  PrinterOpen = 0x0011'0001,
  PrinterWrite = 0x0011'0002,
  PrinterEndListing = 0x0011'0003,
  // 0012 saving the data file
  SaveName = 0x0012'0001,
  SaveTarget = 0x0012'0002,
  SaveCreate = 0x0012'0003,
  SaveWrite = 0x0012'0004,
  SaveFinish = 0x0012'0005,
  SaveRename = 0x0012'0006,
  // 0013 loading the data file
  LoadName = 0x0013'0001,
  LoadOpen = 0x0013'0002,
  LoadCount = 0x0013'0003,
  LoadPair = 0x0013'0004,
  LoadSettings = 0x0013'0005,
};

// The signal that carries a fatal error to the top of the run.
struct FatalErrorSignal {
  ErrorCode code;
  Place place;
};

// Ctrl+C at a line input or a key wait: the run ends with "*Break*".
struct BreakSignal {};

[[noreturn]] void FatalError(ErrorCode code, Place place);

}  // namespace plinar
