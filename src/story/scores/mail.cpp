/*
 * Hands messages to the desktop's mail composer by running xdg-email and reports each outcome in a
 * message box. A message is built as an argument list, the exit status is mapped to a result code,
 * and the code to a translated text. A missing attachment sets its code early and the program is
 * then not started.
 */
#include "story/scores/mail.h"

#include <exception>
#include <filesystem>

#include "engine/dialog.h"
#include "engine/process.h"
#include "engine/window.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace vdx {

// send_mail itself yields only 0, 2, 11, 12, 1000 and 1001, and the last of these has no case of
// its own but gets the default text. The text for 0 speaks of handing over because xdg-email only
// opens the composer and cannot tell whether the user sends.
std::string mail_result_text(int32_t code) {
  switch (code) {
    case 0: return "The mail was handed to your mail program; please send it from there. Thank you.";
    case 1: return "The user canceled the process; no message was sent.";
    case 2: return "One or more unspecified errors occurred; no message was sent.";
    case 3:
      return "There was no default logon, and the user failed to log on successfully when the "
             "logon dialog box was displayed. No message was sent.";
    case 5: return "There was insufficient memory to proceed. No message was sent.";
    case 9: return "There were too many file attachments; no message was sent.";
    case 10: return "There were too many recipients; no message was sent.";
    case 11: return "The specified attachment was not found; no message was sent.";
    case 12: return "The specified attachment could not be opened; no message was sent.";
    case 14: return "A recipient did not appear in the address list; no message was sent.";
    case 15: return "The type of a recipient was not TO, CC, or BCC. No message was sent.";
    case 18: return "The text in the message was too large to sent; the message was not sent.";
    case 21:
      return "A recipient matched more than one of the recipient descriptor structures. No "
             "message was sent.";
    case MAIL_NO_PROGRAM: return "No mail program was found; no message was sent.";
    default: return "Sending Mail failed with an unknown error code.";
  }
}

// xdg-email: 1 bad arguments, 2 a file missing, 3 no tool for it, 4 the action failed, 5 no
// permission to read a file.
int32_t mail_result_of_exit(int32_t status) {
  // A missing helper tool (3) and a failed start (-1) give the same code, as either way no mail
  // program could be reached. An unlisted status such as 127 becomes MAIL_UNKNOWN.
  switch (status) {
    case 0: return MAIL_HANDED_OVER;
    case 1:
    case 4: return MAIL_FAILED;
    case 2: return MAIL_ATTACHMENT_MISSING;
    case 5: return MAIL_ATTACHMENT_UNREADABLE;
    case 3:
    case -1: return MAIL_NO_PROGRAM;
    default: return MAIL_UNKNOWN;
  }
}

void send_mail(const std::string& subject, const std::string& body, const std::string&,
               const std::string&, const std::string& recipient_name,
               const std::string& recipient_address,
               const std::vector<std::string>& attachments) {
  // Also serves as the go-ahead: the program runs only if this is still MAIL_HANDED_OVER after the
  // attachments were checked.
  int32_t code = MAIL_HANDED_OVER;
  // The --utf8 option declares the texts to be UTF-8, so subject, body and recipient have to be
  // converted from code page 1252 before they are added.
  std::vector<std::string> argv = {"xdg-email", "--utf8"};
  if (!subject.empty()) argv.insert(argv.end(), {"--subject", cp1252_to_utf8(subject)});
  if (!body.empty()) argv.insert(argv.end(), {"--body", cp1252_to_utf8(body)});
  for (const std::string& a : attachments) {
    std::error_code ec;
    // The path is made absolute so that it still holds if the mail program works from another
    // directory. The overloads with an error code report failure without throwing, and a directory
    // counts as missing too.
    const std::filesystem::path p = std::filesystem::absolute(a, ec);
    if (ec || !std::filesystem::is_regular_file(p, ec)) {
      code = MAIL_ATTACHMENT_MISSING;
      break;
    }
    argv.insert(argv.end(), {"--attach", p.string()});
  }
  // The recipient's name is the address when no separate address is given.
  const std::string& to = recipient_address.empty() ? recipient_name : recipient_address;
  if (!to.empty()) argv.push_back(cp1252_to_utf8(to));
  if (code == MAIL_HANDED_OVER) code = mail_result_of_exit(g2::run_program(argv));
  g2::message_box("Verdanix", cp1252_to_utf8(translate(mail_result_text(code))));
}

// The support address is passed as the recipient's name with an empty address, which send_mail
// then uses as the address. A failure reported in the first message box does not stop the second
// message, but an exception does, and it ends in the error log.
void mail_building(const std::string& name) {
  try {
    timer_off();
    g2::window::minimize();
    const std::string base = app_path("Buildings\\" + name);
    send_mail("Verdanix Building", "Building included", "", "", cfg_support_mail, "",
              {base + ".bui"});
    send_mail("Verdanix Building", "Screenshot included", "", "", cfg_support_mail, "",
              {base + ".jpg"});
  } catch (const std::exception& e) {
    write_errorlog("Error in Send Building " + exception_text(e));
  }
}

}  // namespace vdx
