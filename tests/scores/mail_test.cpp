// Mailing a blueprint through a stand-in xdg-email: its arguments and the result boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialog.h"
#include "engine/process.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "story/scores/mail.h"
#include "support/harness.h"
#include "support/http_peer.h"

namespace vdx::test {
namespace {

// Sends mail through FakeMailer, which takes the place of xdg-email, records its arguments and
// returns a chosen exit code. Each message ends in a dialog box, so a test compares the recorded
// calls with the texts of the boxes in order. The files in the temporary folder decide which
// attachments exist: Tower has a blueprint and a picture, Hut only a blueprint.
class Mail : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    app_dir = dir.path();
    cfg_support_mail = "support@verdanix.example";
    write_file(dir.file("Buildings/Tower.bui"), std::string(20000, '\0'));
    write_file(dir.file("Buildings/Tower.jpg"), "jpeg");
    write_file(dir.file("Buildings/Hut.bui"), std::string(20000, '\0'));
  }
  void TearDown() override { reset_game_state(); }

  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& b : g2::shown_boxes()) out.push_back(b.text);
    return out;
  }

  TempDir dir;
};

const char* const kHanded =
    "The mail was handed to your mail program; please send it from there. Thank you.";
const char* const kMissing = "The specified attachment was not found; no message was sent.";

TEST_F(Mail, BothMessagesGoToTheComposerWithTheirFiles) {
  FakeMailer mailer;
  mail_building("Tower");
  // One building makes two messages, blueprint first. The recipient stands last, without an option
  // before it.
  const std::vector<std::vector<std::string>> expected = {
      {"--utf8", "--subject", "Verdanix Building", "--body", "Building included", "--attach",
       dir.file("Buildings/Tower.bui"), "support@verdanix.example"},
      {"--utf8", "--subject", "Verdanix Building", "--body", "Screenshot included", "--attach",
       dir.file("Buildings/Tower.jpg"), "support@verdanix.example"},
  };
  EXPECT_EQ(mailer.calls(), expected);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{kHanded, kHanded}));
}

TEST_F(Mail, EachOutcomeShowsItsText) {
  // Codes 1 and 4 share a text, and 9 stands for a code that has no text of its own.
  const struct {
    int exit;
    const char* text;
  } cases[] = {
      {0, kHanded},
      {2, kMissing},
      {3, "No mail program was found; no message was sent."},
      {4, "One or more unspecified errors occurred; no message was sent."},
      {1, "One or more unspecified errors occurred; no message was sent."},
      {5, "The specified attachment could not be opened; no message was sent."},
      {9, "Sending Mail failed with an unknown error code."},
  };
  FakeMailer mailer;
  for (const auto& c : cases) {
    // Boxes pile up across sends, so without this the size check would fail from the second case
    // on.
    g2::reset_boxes();
    mailer.exit_with(c.exit);
    // The attachment exists, so the missing file text for code 2 can come only from the exit code.
    send_mail("Verdanix Building", "Building included", "", "", cfg_support_mail, "",
              {dir.file("Buildings/Tower.bui")});
    ASSERT_EQ(g2::shown_boxes().size(), 1u) << c.exit;
    EXPECT_EQ(g2::shown_boxes()[0].text, c.text) << c.exit;
  }
}

TEST_F(Mail, NoMailProgramAtAll) {
  FakeMailer none(false);
  mail_building("Tower");
  const char* const no = "No mail program was found; no message was sent.";
  // The second message is attempted even though the first found no program, hence two boxes.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{no, no}));
}

TEST_F(Mail, ABlueprintWithoutPictureFailsOnlyTheSecondMessage) {
  FakeMailer mailer;
  mail_building("Hut");
  // The missing picture is noticed before the program is started. The box has the same text as
  // exit code 2, but no second call is recorded.
  EXPECT_EQ(mailer.calls().size(), 1u) << "a missing file is not handed to the mail program";
  EXPECT_EQ(box_texts(), (std::vector<std::string>{kHanded, kMissing}));
}

TEST_F(Mail, TextsReachTheComposerAsUtf8AndAsSeparateArguments) {
  FakeMailer mailer;
  // A name with blanks, quotes and a shell's special characters stays one argument.
  const std::string odd = "T\xF6wer; rm -rf $HOME `x` 'q'";
  write_file(dir.file("Buildings/" + odd + ".bui"), "b");
  send_mail("Gr\xFC\xDF", "", "", "", "a@b.example", "", {dir.file("Buildings/" + odd + ".bui")});
  const auto calls = mailer.calls();
  ASSERT_EQ(calls.size(), 1u);
  // The subject's FC and DF become the two-byte sequences C3 BC and C3 9F. The empty body adds no
  // --body option, and the path is expected exactly as dir.file gives it.
  EXPECT_EQ(calls[0], (std::vector<std::string>{"--utf8", "--subject", "Gr\xC3\xBC\xC3\x9F",
                                                "--attach", dir.file("Buildings/" + odd + ".bui"),
                                                "a@b.example"}));
}

}  // namespace
}  // namespace vdx::test
