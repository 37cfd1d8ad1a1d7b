// The ini files of settings, logs and languages: matched without regard to case, rewritten in
// place, written through, and empty when missing.
#include <gtest/gtest.h>

#include "shell/inifile.h"
#include "support/harness.h"

namespace vdx {
namespace {

using test::read_file;
using test::write_file;

// The text mixes CRLF line ends, a comment line, blanks around an equals sign, a quoted value and
// a number with a dollar sign, so one file serves the reading tests and the byte-for-byte
// rewriting tests.
const char* kFile =
    "; settings\r\n"
    "[Verdanix]\r\n"
    "Resolution=1024x768\r\n"
    "Lang = 1\r\n"
    "\r\n"
    "[SOUND]\r\n"
    "VolMusic=70\r\n"
    "Name=\"quoted\"\r\n"
    "\r\n"
    "[GFX]\r\n"
    "AmbLight=$1F\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator is a global that number reading and writing depend on, so each test sets it
    // before it opens a file.
    decimal_separator = ',';
    write_file(path, kFile);
  }
  test::TempDir dir;
  // Members are built in the order they are declared, so dir has to stand above path.
  std::string path = dir.file("Game.ini");
};

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCase) {
  IniFile ini(path);
  EXPECT_EQ(ini.read_string("verdanix", "RESOLUTION", ""), "1024x768");
  EXPECT_EQ(ini.read_integer("VERDANIX", "lang", 0), 1);
  EXPECT_EQ(ini.read_integer("sound", "volmusic", 0), 70);
  EXPECT_EQ(ini.read_string("Sound", "Name", ""), "quoted");
  // The dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31.
  EXPECT_EQ(ini.read_integer("gfx", "AmbLight", 0), 31);
  EXPECT_TRUE(ini.section_exists("gfx"));
  EXPECT_TRUE(ini.value_exists("SOUND", "VOLMUSIC"));
  EXPECT_FALSE(ini.value_exists("GFX", "VolMusic"));  // keys belong to their section
  EXPECT_EQ(ini.read_section("sound"), (std::vector<std::string>{"VolMusic", "Name"}));
  using KV = std::pair<std::string, std::string>;
  EXPECT_EQ(ini.read_section_values("SOUND"),
            (std::vector<KV>{{"VolMusic", "70"}, {"Name", "quoted"}}));
  EXPECT_TRUE(ini.read_section_values("none").empty());
}

TEST_F(IniFileTest, DefaultsForMissingAndUnreadableValues) {
  IniFile ini(path);
  EXPECT_EQ(ini.read_integer("Verdanix", "Missing", 42), 42);
  // The value 1024x768 starts with digits but is not a number as a whole, so the default comes
  // back and not 1024.
  EXPECT_EQ(ini.read_integer("Verdanix", "Resolution", 7), 7);  // no number
  EXPECT_EQ(ini.read_string("Nope", "Resolution", "def"), "def");
  EXPECT_TRUE(ini.read_bool("Verdanix", "Lang", false));
}

TEST_F(IniFileTest, RewritesOnlyTheChangedLineInPlace) {
  IniFile ini(path);
  ASSERT_TRUE(ini.write_integer("sound", "VOLMUSIC", 55));
  std::string expected = kFile;
  // 11 is the length of VolMusic=70. The rewritten line takes the caller's spelling of the key.
  expected.replace(expected.find("VolMusic=70"), 11, "VOLMUSIC=55");
  EXPECT_EQ(read_file(path), expected);  // every other line and the CRLF ends stay
}

TEST_F(IniFileTest, NewKeysGoAtTheEndOfTheirSectionNewSectionsAtTheEnd) {
  IniFile ini(path);
  ASSERT_TRUE(ini.write_string("Verdanix", "XScene", "0"));
  ASSERT_TRUE(ini.write_string("Extra", "Key", "v"));
  std::string expected = kFile;
  // The search stops at the line end of the Lang line. Adding 2 steps over that CRLF, so the key
  // lands above the blank line that closes the section.
  expected.insert(expected.find("\r\n\r\n[SOUND]") + 2, "XScene=0\r\n");
  expected += "\r\n[Extra]\r\nKey=v\r\n";
  EXPECT_EQ(read_file(path), expected);
}

TEST_F(IniFileTest, EveryWriteReachesTheFileAtOnce) {
  IniFile writer(path);
  writer.write_float("GFX", "Scale", 1.5);
  // The reader is opened after the write and has only the file to learn the value from.
  IniFile reader(path);
  EXPECT_EQ(reader.read_string("GFX", "Scale", ""), "1,5");
  EXPECT_DOUBLE_EQ(reader.read_float("GFX", "Scale", 0), 1.5);
  writer.delete_key("GFX", "Scale");
  // The reader was opened before the deletion, so it has to read the file again before it is
  // asked.
  reader.reload();
  EXPECT_FALSE(reader.value_exists("GFX", "Scale"));
  writer.erase_section("SOUND");
  reader.reload();
  EXPECT_FALSE(reader.section_exists("sound"));
  EXPECT_EQ(reader.read_integer("gfx", "AmbLight", 0), 31);
}

TEST_F(IniFileTest, MissingFileReadsAsDefaultsAndIsCreatedByAWrite) {
  const std::string fresh = dir.file("Fresh.ini");
  IniFile ini(fresh);
  EXPECT_FALSE(ini.section_exists("Verdanix"));
  EXPECT_EQ(ini.read_integer("Verdanix", "Lang", 3), 3);
  ASSERT_TRUE(ini.write_integer("Verdanix", "Lang", 4));
  // A new file gets plain LF ends and no blank line before its first section, unlike additions to
  // the CRLF file above.
  EXPECT_EQ(read_file(fresh), "[Verdanix]\nLang=4\n");
}

TEST_F(IniFileTest, AWriteIntoAMissingFolderFails) {
  IniFile ini(dir.file("no/folder/x.ini"));
  EXPECT_FALSE(ini.write_integer("A", "B", 1));
}

TEST(ParseNumbers, IntegersAndRealsIndependentOfTheLocale) {
  decimal_separator = ',';
  int32_t i = 0;
  EXPECT_TRUE(parse_int("-12", i));
  EXPECT_EQ(i, -12);
  EXPECT_TRUE(parse_int("0x10", i));
  EXPECT_EQ(i, 16);
  EXPECT_FALSE(parse_int("12a", i));
  EXPECT_FALSE(parse_int("", i));
  // The number is above 2147483647, the largest int32_t, and is refused rather than wrapped.
  EXPECT_FALSE(parse_int("99999999999", i));
  double d = 0;
  EXPECT_TRUE(parse_float("2,5", d));
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_FALSE(parse_float("2.5", d));  // a point does not read
  EXPECT_EQ(format_float(0.25), "0,25");
}

}  // namespace
}  // namespace vdx
