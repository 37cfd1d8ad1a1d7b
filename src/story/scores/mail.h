#pragma once
// Sending a blueprint and its picture to the maker: each message opens the user's mail
// composer through xdg-email, filled in, and a message box tells the outcome.
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

// Result codes of one message, in the numbering of the texts below.
enum MailResult : int32_t {
  MAIL_HANDED_OVER = 0,
  MAIL_FAILED = 2,
  MAIL_ATTACHMENT_MISSING = 11,
  MAIL_ATTACHMENT_UNREADABLE = 12,
  MAIL_NO_PROGRAM = 1000,
  MAIL_UNKNOWN = 1001,
};

// The English text of a result code, before translation.
std::string mail_result_text(int32_t code);
// The code of an xdg-email exit status (-1: it could not be started).
int32_t mail_result_of_exit(int32_t status);

// One message to the recipient with the files attached, then its translated result in a
// message box. The sender values are not part of the message; empty values are left out.
void send_mail(const std::string& subject, const std::string& body,
               const std::string& sender_name, const std::string& sender_address,
               const std::string& recipient_name, const std::string& recipient_address,
               const std::vector<std::string>& attachments);

// The blueprint "Buildings/<name>.bui" and then its picture "<name>.jpg", as two messages to
// the support address; the window is minimised and the engine timer off meanwhile.
void mail_building(const std::string& name);

}  // namespace vdx
