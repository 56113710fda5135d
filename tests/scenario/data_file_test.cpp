// Saving and loading the data file, on the in-memory devices: the bytes, the
// items read back, the name rules, the lookup without regard to case, the
// refusals and every failure, with the earlier file kept whole.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "memory_devices.h"
#include "report_text.h"
#include "screen_text.h"
#include "scripted_run.h"
#include "case_name.h"

namespace plinar::testing {
namespace {

using Operation = MemoryDevices::Operation;
using namespace std::string_literals;

// From the main menu: x values, then y values, into the data-entry menu.
std::string Enter(const std::vector<std::string>& xs, const std::vector<std::string>& ys) {
  // Expects the main menu: the first 1 opens the data-entry menu, the second starts the x values.
  std::string keys = "1\r1\r";
  for (const std::string& x : xs) keys += x + "\r";
  // The f ends the x values and the 2 starts the y values. With N known, the y loop stops by
  // itself after N numbers, so no f follows them. Pass as many y as x values: with fewer, the keys
  // appended after them would be read as y values.
  keys += "f\r2\r";
  for (const std::string& y : ys) keys += y + "\r";
  return keys;
}

// Save and Load both expect the data-entry menu to be on the screen. They give the name without an
// extension, since the program adds .DAT itself.
std::string Save(const std::string& name) { return "7\r" + name + "\r"; }
std::string Load(const std::string& name) { return "8\r" + name + "\r"; }

// The count comes first, then one line for each pair, then NX, NY and M. A number has a blank or a
// minus in front and a blank behind, and the next item starts at a multiple of 14 characters: " 1
// " is padded from 3 to 14 before " 2.5 " follows.
const std::string kExample =
    " 3 \r\n"
    " 1             2.5 \r\n"
    " 2             3.9 \r\n"
    " 3             6.1 \r\n"
    " 5             5             1 \r\n";

const std::string kExampleKeys = Enter({"1", "2", "3"}, {"2.5", "3.9", "6.1"});

// The doubles are compared exactly, which works because the text 3.9 read from the keys or a file
// gives the same double as the literal here. The 5, 5 and 1 are the settings a data set starts
// with, as kExampleKeys sets none of them.
void ExpectExampleData(const DataSet& data) {
  EXPECT_EQ(data.N, 3);
  EXPECT_EQ(data.X[1], 1);
  EXPECT_EQ(data.Y[1], 2.5);
  EXPECT_EQ(data.X[2], 2);
  EXPECT_EQ(data.Y[2], 3.9);
  EXPECT_EQ(data.X[3], 3);
  EXPECT_EQ(data.Y[3], 6.1);
  EXPECT_EQ(data.NX, 5);
  EXPECT_EQ(data.NY, 5);
  EXPECT_EQ(data.M, 1);
}

TEST(SaveData, WritesTheExampleByteForByte) {
  ScriptedRun run(kExampleKeys + Save("DATOS"));
  run.Play();
  const std::string* file = run.devices().File("DATOS.DAT");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(*file, kExample);
  EXPECT_EQ(file->size(), 101u);
  // Straight back to the data-entry menu, without a message.
  EXPECT_EQ(run.FirstScreenShowing("Nombre del fichero: DATOS").Next().Row(1), At(27, "**** ENTRAR DATOS ****"));
}

TEST(SaveData, AsksOnTheClearedScreenAndAgainForAnEmptyName) {
  ScriptedRun run(kExampleKeys + "7\r\r  \rDATOS\r");
  run.Play();
  // Each empty answer (blanks are no name) clears the screen and asks again.
  const long k = run.FirstWaitShowing("Nombre del fichero: D");
  // The next line subtracts one and casts to an unsigned type, so a k below 1 would wrap round to
  // a huge index.
  ASSERT_GE(k, 1);
  EXPECT_EQ(run.RowsAtWait(static_cast<std::size_t>(k) - 1, 1, 3), Lines({"Nombre del fichero:", "", ""}));
  const std::string transcript = run.Transcript();
  // In the transcript \f stands for a cleared screen. One before each of the three questions shows
  // that the screen is wiped again after every empty answer.
  EXPECT_NE(transcript.find("\fNombre del fichero: \n\fNombre del fichero:   \n\fNombre del fichero: DATOS\n"),
            std::string::npos);
  EXPECT_NE(run.devices().File("DATOS.DAT"), nullptr);
}

// With N = 0 the settings line follows the count directly, with no pair lines between, and a load
// has to read it back in the same order.
TEST(SaveData, WithoutPairsWritesTheCountAndTheSettings) {
  ScriptedRun run("1\r" + Save("VACIO"));
  run.Play();
  ASSERT_NE(run.devices().File("VACIO.DAT"), nullptr);
  EXPECT_EQ(*run.devices().File("VACIO.DAT"), " 0 \r\n 5             5             1 \r\n");
}

// The first x prints with 16 digits and takes 24 characters with its trailing blank. That is past
// 14, so y moves on to 28, which makes one trailing blank, four of padding and one for the sign
// before the 7. The second x takes 18 characters and also sends its y to 28.
TEST(SaveData, ALongXItemPushesTheYItemOnAndTheLineIsNeverBroken) {
  ScriptedRun run(Enter({"-1.2345678901234567e-100", "1e15"}, {"7", "-0.5"}) + "3\r12\r4\r3\r" + Save("LARGO"));
  run.Play();
  ASSERT_NE(run.devices().File("LARGO.DAT"), nullptr);
  EXPECT_EQ(*run.devices().File("LARGO.DAT"), " 2 \r\n"
                                              "-1.234567890123457D-100      7 \r\n"
                                              " 1000000000000000           -.5 \r\n"
                                              " 12            3             1 \r\n");
}

// The typed name is in small letters but the file is DATOS.DAT, so the save has to hit the earlier
// file. The directory listing would show a second file if it went elsewhere or if a working file
// stayed behind.
TEST(SaveData, ReplacesAnEarlierFileAndLeavesNoOtherFileBehind) {
  ScriptedRun run(kExampleKeys + Save("datos"));
  run.devices().AddFile("DATOS.DAT", "earlier");
  run.Play();
  EXPECT_EQ(*run.devices().File("DATOS.DAT"), kExample);
  EXPECT_EQ(run.devices().Entries("."), std::vector<std::string>{"DATOS.DAT"});
}

// Nothing is typed in before the load, so the pairs that are checked can have come only from the
// file.
TEST(LoadData, ReadsTheExampleBack) {
  ScriptedRun run("1\r" + Load("datos"));
  run.devices().AddFile("DATOS.DAT", kExample);
  run.Play();
  ExpectExampleData(run.run().data);
  EXPECT_EQ(run.FirstScreenShowing("Nombre del fichero: datos").Next().Row(1), At(27, "**** ENTRAR DATOS ****"));
}

TEST(LoadData, AValueComesBackAsTheValueOfItsText) {
  // After the save, x entry is run again with 9 alone, which sets N to 1 and X[1] to 9. The N of 3
  // and the X[1] expected below must therefore come from the file and not from what was left in
  // memory.
  ScriptedRun run(Enter({"0.30000000000000004", "123456789.12345678", "-2.5"}, {"1e300", "-1e-300", "0"}) +
                  "3\r7\r4\r2\r5\r1\r" + Save("RT") + "1\r9\rf\r" + Load("rt"));
  run.Play();
  const DataSet& data = run.run().data;
  ASSERT_EQ(data.N, 3);
  EXPECT_EQ(data.X[1], 0.3);  // ".3": 16 digits of 0.30000000000000004
  // The typed 0.30000000000000004 is the double that 0.1 + 0.2 gives. Its 17th digit is not
  // written, so the loaded value is a neighbour of the one saved, not the same.
  EXPECT_NE(data.X[1], 0.1 + 0.2);
  // Typed with 17 digits as 123456789.12345678, it is rounded to 16 when saved.
  EXPECT_EQ(data.X[2], 123456789.1234568);
  EXPECT_EQ(data.X[3], -2.5);
  EXPECT_EQ(data.Y[1], 1e300);
  EXPECT_EQ(data.Y[2], -1e-300);
  EXPECT_EQ(data.Y[3], 0);
  EXPECT_EQ(data.NX, 7);
  EXPECT_EQ(data.NY, 2);
  EXPECT_EQ(data.M, 1);
}

// Files as people write them by hand: the items in order, whatever between.
class HandWritten : public ::testing::TestWithParam<std::string> {};

// Every parameter is the example in another spelling, so one set of expected values serves them
// all.
TEST_P(HandWritten, LoadsLikeTheExample) {
  ScriptedRun run("1\r" + Load("MANO"));
  run.devices().AddFile("MANO.DAT", GetParam());
  run.Play();
  ExpectExampleData(run.run().data);
}

// Line ends, blanks and commas all separate items, and a comma with blanks or a line end around it
// still separates just once, so "3.9,\r\n3" is two items. The literal with NULs needs its s
// suffix, since a plain C string would end at the first one. In the last case 25e-1 is 2.5,
// "3.9xyz" is read as 3.9, and the \x1a after the final line end does no harm.
INSTANTIATE_TEST_SUITE_P(Files, HandWritten,
                         ::testing::Values("3\r\n1,2.5\r\n2,3.9\r\n3,6.1\r\n5,5,1\r\n",
                                           "3\r\n1,2.5\r\n2,3.9\r\n3,6.1\r\n5,5,1",  // no final line end
                                           "3\n1,2.5\n2,3.9\n3,6.1\n5,5,1\n",        // line feeds only
                                           "3\r1,2.5\r2,3.9\r3,6.1\r5,5,1\r",        // carriage returns only
                                           "3 1 2.5 2 3.9 3 6.1 5 5 1",
                                           "  3  ,  1 ,2.5\r\n\r\n2\r\n3.9,\r\n3 6.1\r\n\r\n5\r\n5 , 1\r\n",
                                           "3\r\n1,2.5\0\r\n2,3.9\0\r\n3,6.1\r\n5,5,1\r\n"s,  // NUL is ignored
                                           "3\r\n1,25e-1\r\n2,3.9xyz\r\n+3,6.1\r\n5,5,1\r\n\x1a"),
                         [](const auto& test) { return test_names::CaseName(test.index, test.param); });

// What a load leaves in the data set: the count and settings as the file
// has them, the pairs it holds, and the slots above its count as they were.
struct Slot {
  // Index into X and Y, counted from 1 like the pairs.
  int i;
  double x, y;
};

struct LoadCase {
  const char* name;
  std::string before;  // keys from start-up to the data-entry menu
  std::string contents;
  // The expected values after the load. N may be negative, so it is not a number of slots to
  // check; the slots list says which ones to look at.
  int N, NX, NY, M;
  std::vector<Slot> slots;
};

// GoogleTest finds this overload by the type of its argument and uses it in failure messages, in
// place of a dump of the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadedData : public ::testing::TestWithParam<LoadCase> {};

// The keys in before decide what the slots hold when the load starts, which is what makes it
// visible whether a slot above the new count was touched.
TEST_P(LoadedData, HoldsWhatTheFileSaysAndKeepsTheRest) {
  const LoadCase& c = GetParam();
  ScriptedRun run(c.before + Load("CARGA"));
  run.devices().AddFile("CARGA.DAT", c.contents);
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, c.N);
  EXPECT_EQ(data.NX, c.NX);
  EXPECT_EQ(data.NY, c.NY);
  EXPECT_EQ(data.M, c.M);
  for (const Slot& slot : c.slots) {
    EXPECT_EQ(data.X[slot.i], slot.x) << "slot " << slot.i;
    EXPECT_EQ(data.Y[slot.i], slot.y) << "slot " << slot.i;
  }
}

// Each y is the negative of its x, so swapped or shifted items would show at slots 1 and 200. The
// degree of 10 puts both limits in one file.
std::string TwoHundredPairs() {
  std::string file = "200\r\n";
  for (int i = 1; i <= 200; ++i) file += std::to_string(i) + "," + std::to_string(-i) + "\r\n";
  return file + "5,5,10\r\n";
}

// In the first case the item before ",7" is empty, giving the pair 0 and 7; the gap in "8,," gives
// 8 and 0, and 4, 1 and 1 remain as settings. A count of -3 reads no pairs, so the next three
// items are the settings, and the rules of the menu dialogues are not applied to them. The count
// 1.5 is rounded to 2 before the loop, so two pairs are read.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedData,
    ::testing::Values(
        LoadCase{"AnEmptyItemIsZero", "1\r", "2\r\n,7\r\n8,,4,1\r\n1\r\n", 2, 4, 1, 1, {{1, 0, 7}, {2, 8, 0}}},
        LoadCase{"ACountOfZeroReadsNoPairsAndKeepsTheOldSlots", kExampleKeys, " 0 \r\n 4             6             2 \r\n",
                 0, 4, 6, 2, {{1, 1, 2.5}, {2, 2, 3.9}, {3, 3, 6.1}}},
        LoadCase{"SlotsAboveTheLoadedCountKeepTheirValues", kExampleKeys, "1\r\n9,8\r\n5,5,1\r\n", 1, 5, 5, 1,
                 {{1, 9, 8}, {2, 2, 3.9}, {3, 3, 6.1}}},
        LoadCase{"ANegativeCountAndOddSettingsAreTakenAsTheyAre", kExampleKeys, "-3\r\n0,-1,-7\r\n", -3, 0, -1, -7,
                 {{1, 1, 2.5}}},
        LoadCase{"TwoHundredPairsAndDegreeTenFit", "1\r", TwoHundredPairs(), 200, 5, 5, 10, {{1, 1, -1}, {200, 200, -200}}},
        LoadCase{"ACountWithDecimalsRoundsToTheEvenNeighbour", "1\r", "1.5\r\n1,2\r\n3,4\r\n5,5,1\r\n", 2, 5, 5, 1,
                 {{1, 1, 2}, {2, 3, 4}}}),
    [](const auto& test) { return std::string(test.param.name); });

// A count or a degree the data set cannot hold: the message, the key wait,
// the data-entry menu, and the data set as it was.
struct RefusedFile {
  std::string contents;
  std::string message;
};

class RefusedLoad : public ::testing::TestWithParam<RefusedFile> {};

// The data set is filled with the example first, so that there is something to lose. The x after
// the name answers the key wait that follows the message.
TEST_P(RefusedLoad, LeavesTheDataAsTheyWere) {
  ScriptedRun run(kExampleKeys + Load("MAL") + "x");
  run.devices().AddFile("MAL.DAT", GetParam().contents);
  run.Play();
  const WaitScreen refused = run.FirstScreenShowing("Nombre del fichero: MAL").Next();
  EXPECT_EQ(refused.Rows(1, 4),
            Lines({"Nombre del fichero: MAL", GetParam().message, "Pulse una tecla para continuar...", ""}));
  EXPECT_EQ(refused.Next().Row(1), At(27, "**** ENTRAR DATOS ****"));
  ExpectExampleData(run.run().data);
}

// Pairs of 9 and divisions of 1 differ from everything in the example, so a single item that
// reached the data set from a refused file would fail the check.
std::string PairsFile(int count, int degree) {
  std::string file = std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i) file += "9,9\r\n";
  return file + "1,1," + std::to_string(degree) + "\r\n";
}

// The file with 32767 ends right after its count and still gets the message, not an end-of-file
// report, so the count is judged before any pair is read. The degree is the last item: with 4
// pairs and degree 11 all the pairs have been read by then, and they must not have replaced the
// old ones.
INSTANTIATE_TEST_SUITE_P(Limits, RefusedLoad,
                         ::testing::Values(RefusedFile{PairsFile(201, 1), "*** Recuerde que el máximo son 200 ***"},
                                           RefusedFile{"32767\r\n", "*** Recuerde que el máximo son 200 ***"},
                                           RefusedFile{PairsFile(4, 11), "***** NO ME ES POSIBLE *****"},
                                           RefusedFile{PairsFile(200, 32767), "***** NO ME ES POSIBLE *****"}),
                         test_names::NameFrom<&RefusedFile::message>());

// A file the run cannot read to its end: the report, and the data set as it
// was (the run ends, so nothing of it is used).
struct BrokenFile {
  std::string contents;
  ErrorCode code;
  Place place;
};

class BrokenLoad : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLoad, EndsTheRunWithTheReport) {
  const BrokenFile& c = GetParam();
  // The keys after the name would leave through the main menu and end the program normally. They
  // are there to show that the run has already stopped and does not take them.
  ScriptedRun run(kExampleKeys + Load("ROTO") + "10\r5\r");
  run.devices().AddFile("ROTO.DAT", c.contents);
  run.Play();
  EXPECT_EQ(run.Rows(1, 3), Lines({"Nombre del fichero: ROTO", "", ReportLine(c.code, c.place)}));
  EXPECT_EQ(run.LastWaitShowing("Fin del programa"), -1);
  ExpectExampleData(run.run().data);
}

// The place tells which item was being read. In the third file the last 5 is the x of the third
// pair with no y after it, so it is LoadPair; in the fourth both pairs are complete and the degree
// is missing, so it is LoadSettings. The values 40000 and -32769 lie outside the 16-bit range of
// -32768 to 32767.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLoad,
    ::testing::Values(BrokenFile{"", ErrorCode::InputPastEndOfFile, Place::LoadCount},
                      BrokenFile{"  \r\n\r\n", ErrorCode::InputPastEndOfFile, Place::LoadCount},
                      BrokenFile{"3\r\n1,2\r\n3,4\r\n5", ErrorCode::InputPastEndOfFile, Place::LoadPair},
                      BrokenFile{"2\r\n1,2\r\n3,4\r\n5,5", ErrorCode::InputPastEndOfFile, Place::LoadSettings},
                      BrokenFile{"40000\r\n", ErrorCode::Overflow, Place::LoadCount},
                      BrokenFile{"-32769\r\n", ErrorCode::Overflow, Place::LoadCount},
                      BrokenFile{"1\r\n1e999,2\r\n5,5,1\r\n", ErrorCode::Overflow, Place::LoadPair},
                      BrokenFile{"1\r\n1,2\r\n5,99999,1\r\n", ErrorCode::Overflow, Place::LoadSettings},
                      BrokenFile{"1\r\n1.5%,2\r\n5,5,1\r\n", ErrorCode::TypeMismatch, Place::LoadPair}),
                         [](const auto& test) { return test_names::FaultName(test.index, test.param.code, test.param.place); });

// Names: where the file goes, or "Bad file name".
struct NameCase {
  std::string typed;
  std::string file;  // the path the file is saved under; empty for "Bad file name"
};

class FileName : public ::testing::TestWithParam<NameCase> {};

// The two directories exist beforehand, so a name that goes through one of them can fail only by
// the name rules and not for want of a folder.
TEST_P(FileName, SavesUnderTheNameOrEndsTheRun) {
  const NameCase& c = GetParam();
  ScriptedRun run(kExampleKeys + Save(c.typed));
  run.devices().AddDirectory("SUB");
  run.devices().AddDirectory("/tmp");
  run.Play();
  if (c.file.empty()) {
    EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::BadFileName, Place::SaveName)) << c.typed;
    // SUB as the single entry shows that a bad name creates nothing.
    EXPECT_EQ(run.devices().Entries("."), (std::vector<std::string>{"SUB"})) << c.typed;
  } else {
    ASSERT_NE(run.devices().File(c.file), nullptr) << c.typed;
    EXPECT_EQ(*run.devices().File(c.file), kExample);
  }
}

// The last part may have up to 8 characters: 12345678 passes and 123456789 does not. It is put in
// capitals and gets .DAT, and a dot typed in it is refused. One letter and a colon in front are
// dropped, both kinds of slash separate folders, and "." and ".." are resolved, so ".\sub\..\d"
// ends up as D.DAT. CON is an ordinary name here, and a blank inside a name stays.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileName,
    ::testing::Values(NameCase{"DATOS", "DATOS.DAT"}, NameCase{"datos", "DATOS.DAT"}, NameCase{"12345678", "12345678.DAT"},
                      NameCase{"c:datos", "DATOS.DAT"}, NameCase{"C:\\datos", "/DATOS.DAT"},
                      NameCase{"sub\\datos", "SUB/DATOS.DAT"}, NameCase{"sub/datos", "SUB/DATOS.DAT"},
                      NameCase{"\\tmp\\x", "/tmp/X.DAT"}, NameCase{"/tmp//x", "/tmp/X.DAT"},
                      NameCase{".\\sub\\..\\d", "D.DAT"}, NameCase{"CON", "CON.DAT"}, NameCase{"mis d", "MIS D.DAT"},
                      NameCase{"DATOS.TXT", ""}, NameCase{"MEDIDAS2024", ""}, NameCase{"123456789", ""},
                      NameCase{"\"a,b\"", ""}, NameCase{"DAT*", ""}, NameCase{"DAT?", ""}, NameCase{"AÑO", ""},
                      NameCase{"LPT1:", ""}, NameCase{"A:B:C", ""}, NameCase{"1:X", ""}, NameCase{"sub\\", ""},
                      NameCase{"C:", ""}, NameCase{"sub\\a.b", ""}, NameCase{"A\"B", ""}, NameCase{"A+B", ""},
                      NameCase{"A;B", ""}, NameCase{"A<B", ""}, NameCase{"A=B", ""}, NameCase{"A>B", ""},
                      NameCase{"A[B", ""}, NameCase{"A]B", ""}, NameCase{"A|B", ""}),
                         test_names::NameFrom<&NameCase::typed>());

TEST(FileName, TheLimitOf129CountsTheTypedNameWithDat) {
  // 125 typed characters and ".dat" pass the name rules (and then find no
  // such directory); one more is a bad name.
  const std::string folders = std::string(116, 'D') + "\\";
  // The folder part is 116 + 1 = 117 characters. With the 8 of the name and the 4 of ".dat" that
  // makes 129, which is still allowed; the extra D in the second case makes it 130.
  for (const auto& [typed, report] :
       {std::pair{folders + "12345678", ReportLine(ErrorCode::PathNotFound, Place::SaveCreate)},
        std::pair{"D" + folders + "12345678", ReportLine(ErrorCode::BadFileName, Place::SaveName)}}) {
    ScriptedRun run(kExampleKeys + Save(typed));
    run.Play();
    // The question and the long name run over onto a second row, so the report is one row lower
    // than in the other tests.
    EXPECT_EQ(run.Row(4), report) << typed.size();
  }
}

// The file exists under exactly this name, so the refusal comes from the 11 characters typed and
// not from a failed search.
TEST(FileName, LoadingHoldsToTheSameRules) {
  ScriptedRun run("1\r" + Load("MEDIDAS2024"));
  run.devices().AddFile("MEDIDAS2024.DAT", kExample);
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::BadFileName, Place::LoadName));
}

// Entries that differ from the typed name only by case.
struct LookupCase {
  std::vector<std::string> files;
  std::string typed;
  // The one entry of files that has to be opened.
  std::string found;
};

class CaseInsensitive : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CaseInsensitive, FindsTheEntry) {
  const LookupCase& c = GetParam();
  ScriptedRun run("1\r" + Load(c.typed));
  // The other entries get a valid file with different numbers. Opening the wrong one would load
  // without an error and be caught by the values.
  for (const std::string& file : c.files) run.devices().AddFile(file, file == c.found ? kExample : "1\r\n7,7\r\n1,1,1\r\n");
  run.Play();
  ExpectExampleData(run.run().data);
}

// Where several entries match, the one expected is the first in byte order, in which capitals come
// before small letters: DATOS.DAT, then Datos.Dat, then datos.dat. Typing "datos" therefore does
// not favour datos.dat. Folders are matched without regard to case as well, at each level of the
// path.
INSTANTIATE_TEST_SUITE_P(
    Lookup, CaseInsensitive,
    ::testing::Values(LookupCase{{"datos.dat"}, "DATOS", "datos.dat"}, LookupCase{{"Datos.Dat"}, "datos", "Datos.Dat"},
                      LookupCase{{"datos.dat", "Datos.Dat"}, "datos", "Datos.Dat"},
                      LookupCase{{"datos.dat", "DATOS.DAT", "Datos.Dat"}, "datos", "DATOS.DAT"},
                      LookupCase{{"Sub/Datos.dat"}, "SUB\\DATOS", "Sub/Datos.dat"},
                      LookupCase{{"/Home/x/datos.DAT"}, "/home/X/datos", "/Home/x/datos.DAT"},
                      LookupCase{{"a/b.dat"}, "A/B", "a/b.dat"}),
                         test_names::NameFrom<&LookupCase::typed>());

// The file keeps its old spelling, and so does the folder. A save that used the capitals as typed
// would leave a second folder SUB or a second file beside the old one.
TEST(CaseInsensitive, SavingOverALowerCaseFileReplacesThatFile) {
  ScriptedRun run(kExampleKeys + Save("SUB\\DATOS"));
  run.devices().AddFile("sub/datos.dat", "earlier");
  run.Play();
  EXPECT_EQ(*run.devices().File("sub/datos.dat"), kExample);
  EXPECT_EQ(run.devices().Entries("sub"), std::vector<std::string>{"datos.dat"});
  EXPECT_EQ(run.devices().Entries("."), std::vector<std::string>{"sub"});
}

// Saving that fails: the report with its number, and the earlier file of the
// name whole, with nothing else left in its directory.
struct SaveFault {
  Operation operation;
  ErrorCode code;
  // How far the operation gets before it fails; zero means at once.
  std::size_t after;
  Place place;
};

class FailedSave : public ::testing::TestWithParam<SaveFault> {};

// A valid file with other numbers than the example, so old and new contents cannot be taken for
// each other.
const std::string kEarlier = " 1 \r\n 7             7 \r\n 5             5             1 \r\n";

TEST_P(FailedSave, ReportsAndKeepsTheEarlierFile) {
  const SaveFault& c = GetParam();
  // As in BrokenLoad, the keys after the name would end the program normally if the run were still
  // going.
  ScriptedRun run(kExampleKeys + Save("DATOS") + "10\r5\r");
  run.devices().AddFile("DATOS.DAT", kEarlier);
  run.devices().Fail(c.operation, c.code, c.after);
  run.Play();
  EXPECT_EQ(run.Rows(1, 3), Lines({"Nombre del fichero: DATOS", "", ReportLine(c.code, c.place)}));
  EXPECT_EQ(run.LastWaitShowing("Fin del programa"), -1);
  ASSERT_NE(run.devices().File("DATOS.DAT"), nullptr);
  EXPECT_EQ(*run.devices().File("DATOS.DAT"), kEarlier);
  // Shows that the file being written was removed again after the failure, whichever step it came
  // from.
  EXPECT_EQ(run.devices().Entries("."), std::vector<std::string>{"DATOS.DAT"});
}

// The cases follow the steps of a save: create, write, finish, rename. The new contents are under
// another name until the rename, which is why even a fault in that last step leaves the earlier
// file whole. A write failure after 30 strikes within the 101 bytes of the example.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Values(SaveFault{Operation::Create, ErrorCode::PermissionDenied, 0, Place::SaveCreate},
                      SaveFault{Operation::Create, ErrorCode::TooManyFiles, 0, Place::SaveCreate},
                      SaveFault{Operation::Create, ErrorCode::DiskFull, 0, Place::SaveCreate},
                      SaveFault{Operation::Write, ErrorCode::DiskFull, 30, Place::SaveWrite},
                      SaveFault{Operation::Write, ErrorCode::DeviceIoError, 0, Place::SaveWrite},
                      SaveFault{Operation::Finish, ErrorCode::DiskFull, 0, Place::SaveFinish},
                      SaveFault{Operation::Finish, ErrorCode::DeviceIoError, 0, Place::SaveFinish},
                      SaveFault{Operation::Rename, ErrorCode::PermissionDenied, 0, Place::SaveRename}),
                         [](const auto& test) { return test_names::FaultName(test.index, test.param.code, test.param.place); });

// The target is checked before the new file is created, so the place is SaveTarget and not
// SaveCreate. Without that check a rename could replace a file that is marked read-only.
TEST(FailedSave, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
  ScriptedRun run(kExampleKeys + Save("datos"));
  run.devices().AddFile("DATOS.DAT", kEarlier, /*read_only=*/true);
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::PathFileAccessError, Place::SaveTarget));
  EXPECT_EQ(*run.devices().File("DATOS.DAT"), kEarlier);
  EXPECT_EQ(run.devices().Entries("."), std::vector<std::string>{"DATOS.DAT"});
}

// The directory is found without regard to case, like a file, and is then refused as a target.
TEST(FailedSave, ANameThatIsADirectory) {
  ScriptedRun run(kExampleKeys + Save("datos"));
  run.devices().AddDirectory("Datos.dat");
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::PathFileAccessError, Place::SaveTarget));
}

// A missing folder is no fault of the name, so it passes the name rules and is reported when the
// file is to be created.
TEST(FailedSave, AMissingDirectory) {
  ScriptedRun run(kExampleKeys + Save("NADA\\DATOS"));
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::PathNotFound, Place::SaveCreate));
}

struct LoadFault {
  std::string typed;
  ErrorCode code;
};

class FailedLoad : public ::testing::TestWithParam<LoadFault> {};

// All four faults come at the open, before any item is read, so the example typed in first has to
// be intact.
TEST_P(FailedLoad, Reports) {
  ScriptedRun run(kExampleKeys + Load(GetParam().typed));
  run.devices().AddDirectory("OTRO.DAT");
  run.devices().AddFile("FICHERO.DAT", kExample);
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(GetParam().code, Place::LoadOpen)) << GetParam().typed;
  ExpectExampleData(run.run().data);
}

// A missing last part is FileNotFound, while a missing folder on the way is PathNotFound. A file
// used as a folder also counts as a missing path; the dot in FICHERO.DAT is accepted there because
// only the last part must be without one. The name "otro" leads to the directory OTRO.DAT, which
// exists but cannot be opened as a file.
INSTANTIATE_TEST_SUITE_P(Faults, FailedLoad,
                         ::testing::Values(LoadFault{"NADA", ErrorCode::FileNotFound},
                                           LoadFault{"NADA\\DATOS", ErrorCode::PathNotFound},
                                           LoadFault{"FICHERO.DAT\\DATOS", ErrorCode::PathNotFound},
                                           LoadFault{"otro", ErrorCode::PathFileAccessError}),
                         [](const auto& test) {
                           return test_names::CaseName(test.index,
                                                       test.param.typed + " " + std::string(ErrorMessage(test.param.code)));
                         });

struct IoFault {
  Operation operation;
  std::size_t after;
  Place place;
};

class FailedRead : public ::testing::TestWithParam<IoFault> {};

// At the open, or part-way (the count read, the pairs not): the report of
// the item at hand, and the data set as it was.
TEST_P(FailedRead, ReportsAndKeepsTheData) {
  ScriptedRun run("1\r" + Load("DATOS"));
  run.devices().AddFile("DATOS.DAT", kExample);
  run.devices().Fail(GetParam().operation, ErrorCode::DeviceIoError, GetParam().after);
  run.Play();
  EXPECT_EQ(run.Row(3), ReportLine(ErrorCode::DeviceIoError, GetParam().place));
  // The run starts without pairs and the file has a count of 3, so 0 shows that a count already
  // read is not stored before the rest has arrived.
  EXPECT_EQ(run.run().data.N, 0);
}

// The count line is 5 bytes long, so a read that fails after 10 has let the count through and
// breaks off in the first pair.
INSTANTIATE_TEST_SUITE_P(IoErrors, FailedRead,
                         ::testing::Values(IoFault{Operation::Open, 0, Place::LoadOpen},
                                           IoFault{Operation::Read, 0, Place::LoadCount},
                                           IoFault{Operation::Read, 10, Place::LoadPair}),
                         [](const auto& test) {
                           return test_names::CaseName(test.index, std::string(test_names::PlaceName(test.param.place)) +
                                                                       " after " + std::to_string(test.param.after));
                         });

TEST(BreakDuringLoad, TheBreakKeyTypedDuringALongLoadEndsTheRunAndTheDataStay) {
  // A file of many pieces, the break key typed after its name.
  ScriptedRun run("1\r" + Load("LARGO") + "\x03");
  // The count stands before about a million blanks and the other items after them. The file is
  // complete and valid, so nothing but the break key can keep N at 0.
  run.devices().AddFile("LARGO.DAT", " 1 \r\n" + std::string(1 << 20, ' ') + " 7 7 5 5 1 ");
  run.Play();
  EXPECT_EQ(run.Row(3), "*Break*");
  EXPECT_EQ(run.run().data.N, 0);
}

// The counterpart of the test above: this file is read to its end before the key is looked at, so
// the whole example is in the data set although the break came first in the queue.
TEST(BreakDuringLoad, ABreakKeyTypedAheadOfAShortLoadWaitsForTheNextPrompt) {
  ScriptedRun run("1\r" + Load("DATOS") + "\x03");
  run.devices().AddFile("DATOS.DAT", kExample);
  run.Play();
  ExpectExampleData(run.run().data);
  EXPECT_EQ(run.Row(1), "                          **** ENTRAR DATOS ****");
}

}  // namespace
}  // namespace plinar::testing
