// The error log's two writers and the translation lookup, on a temporary program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/errorlog.h"
#include "shell/inifile.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace vdx {
namespace {

using test::read_file;
using test::write_file;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_game_state();
    app_dir = dir.path();
  }
  void TearDown() override {
    test::reset_game_state();
    app_dir.clear();
  }
  std::string log() const { return read_file(dir.file("Errorlog.txt")); }
  test::TempDir dir;
};

TEST_F(LogTest, OneKeyPerMessageInFirstOrder) {
  write_errorlog("Error A");
  write_errorlog("Error B");
  write_errorlog("error a");  // keys match without case: the line is rewritten
  EXPECT_EQ(log(), "[Verdanix]\nerror a=\nError B=\n");
}

TEST_F(LogTest, WriteErrorlogStopsAfter999Writes) {
  for (int i = 0; i < 999; ++i) write_errorlog("m" + std::to_string(i % 3));
  EXPECT_EQ(errorlog_count, 999);
  write_errorlog("the 1000th");
  write_errorlog("later");
  EXPECT_EQ(errorlog_count, 1001);
  EXPECT_EQ(log(), "[Verdanix]\nm0=\nm1=\nm2=\n");
  log_error("log_error has its own count");
  EXPECT_NE(log().find("log_error has its own count="), std::string::npos);
}

TEST_F(LogTest, LogErrorSkipsTheRepeatButCountsIt) {
  log_error("A");
  log_error("A");
  EXPECT_EQ(logerror_count, 2);
  EXPECT_EQ(last_logged, "A");
  // A, B, A writes three times; the file holds two lines.
  log_error("B");
  write_errorlog("C");  // the other writer does not change what log_error compares with
  IniFile(dir.file("Errorlog.txt")).delete_key("Verdanix", "A");
  log_error("A");
  EXPECT_EQ(log(), "[Verdanix]\nB=\nC=\nA=\n");
  for (int i = logerror_count; i < 999; ++i) log_error("x" + std::to_string(i));
  log_error("too late");
  EXPECT_EQ(log().find("too late"), std::string::npos);
}

TEST_F(LogTest, UnsafeMessagesStayOneLineEach) {
  const std::string msgs[] = {"two\nlines", "a=b", "[Section]", "; comment", " edge ",
                              "100%", "cr\r\nlf", ""};
  for (const auto& m : msgs) write_errorlog(m);
  for (const auto& m : msgs) write_errorlog(m);  // each rewrites its own line
  EXPECT_EQ(log(),
            "[Verdanix]\ntwo%0Alines=\na%3Db=\n%5BSection]=\n%3B comment=\n%20edge%20=\n"
            "100%25=\ncr%0D%0Alf=\n=\n");
  IniFile ini(dir.file("Errorlog.txt"));
  EXPECT_EQ(ini.read_section("Verdanix").size(), 8u);
}

// A huge message is cut to a line that says so; a log at its cap takes no more; lines another
// writer added or removed are seen.
TEST_F(LogTest, LongLinesAreCutAndTheLogStopsAtItsCap) {
  write_errorlog(std::string(50u << 20, 'v'));
  const std::string cut = std::string(errorlog_max_line, 'v') + errorlog_cut_mark + "=\n";
  EXPECT_EQ(log(), "[Verdanix]\n" + cut);

  write_file(dir.file("Errorlog.txt"), "[Verdanix]\nOld=\n[Other]\nx=1");
  write_errorlog("New");  // the section is not the last one: written inside it
  EXPECT_EQ(IniFile(dir.file("Errorlog.txt")).read_section("Verdanix"),
            (std::vector<std::string>{"Old", "New"}));
  write_file(dir.file("Errorlog.txt"), "[Verdanix]\nOld=");
  write_errorlog("old");  // a key that differs in case is rewritten in its place
  write_errorlog("Next");
  EXPECT_EQ(log(), "[Verdanix]\nold=\nNext=\n");

  std::string full = "[Verdanix]\n";
  while (full.size() < errorlog_max_bytes) full += std::string(99, 'f') + "=\n";
  write_file(dir.file("Errorlog.txt"), full);
  write_errorlog("one more");
  EXPECT_EQ(log().size(), full.size());
}

TEST_F(LogTest, ADetailStaysOnItsLineAndTheLastOneCounts) {
  write_errorlog("Error load_mesh a.x", "bad number '1.2' on line 3");
  write_errorlog("Error load_mesh b.x", "two\nlines = one");
  write_errorlog("Error load_mesh a.x", "unterminated string");
  EXPECT_EQ(log(),
            "[Verdanix]\nError load_mesh a.x=unterminated string\n"
            "Error load_mesh b.x=two%0Alines %3D one\n");
  EXPECT_EQ(errorlog_count, 3);
}

TEST_F(LogTest, AnUnwritableLogIsSilent) {
  app_dir = dir.file("missing/");
  write_errorlog("nowhere");
  log_error("nowhere");
  EXPECT_EQ(errorlog_count, 1);
  EXPECT_EQ(logerror_count, 1);
}

class TranslateTest : public LogTest {
 protected:
  std::string lang_file(const std::string& code) const {
    return dir.file("Ini/Language_" + code + ".ini");
  }
};

TEST_F(TranslateTest, AMissingKeyIsWrittenBackInEnglish) {
  write_file(lang_file("En"), "");
  cfg_lang = 0;
  EXPECT_EQ(translate("Rank"), "Rank");
  EXPECT_EQ(translate("Close this hint"), "Close this hint");
  EXPECT_EQ(read_file(lang_file("En")), "[En]\n#Rank=Rank\n#Closethishint=Close this hint\n");
}

TEST_F(TranslateTest, PresentKeysAreReturnedAndNeverTouched) {
  const std::string text = "[De]\n#Rank=Rang\n#Score=\n";
  write_file(lang_file("De"), text);
  cfg_lang = 1;
  EXPECT_EQ(translate("Rank"), "Rang");
  EXPECT_EQ(translate("Score"), "Score");  // present but empty: English, nothing written
  EXPECT_EQ(translate(""), "");
  EXPECT_EQ(read_file(lang_file("De")), text);
}

TEST_F(TranslateTest, KeysMatchWithoutCaseAndTheFirstOfTwoCounts) {
  const std::string text = "[it]\n#RANK=Grado\n#rank=Altro\n";
  write_file(lang_file("It"), text);
  cfg_lang = 4;
  EXPECT_EQ(translate("Rank"), "Grado");
  EXPECT_EQ(read_file(lang_file("It")), text);
}

TEST_F(TranslateTest, ReadsTheFileOncePerLanguage) {
  write_file(lang_file("Fr"), "[Fr]\n#Rank=Rang\n");
  cfg_lang = 2;
  EXPECT_EQ(translate("Rank"), "Rang");
  write_file(lang_file("Fr"), "[Fr]\n#Rank=Autre\n");  // not read again
  EXPECT_EQ(translate("Rank"), "Rang");
  EXPECT_EQ(translate("Rank"), "Rang");
  cfg_lang = 0;  // another language is another file
  EXPECT_EQ(translate("Rank"), "Rank");
  cfg_lang = 2;
  EXPECT_EQ(translate("Rank"), "Autre");
}

TEST_F(TranslateTest, AMissingFileIsCreatedAndAnUnknownLanguageHasNoCode) {
  std::filesystem::create_directories(dir.file("Ini"));
  cfg_lang = 0;
  EXPECT_EQ(translate("Score"), "Score");
  EXPECT_EQ(read_file(lang_file("En")), "[En]\n#Score=Score\n");
  cfg_lang = 12;
  EXPECT_EQ(translate("Rank"), "Rank");
  EXPECT_EQ(read_file(lang_file("")), "[]\n#Rank=Rank\n");
}

}  // namespace
}  // namespace vdx
