/*
 * Sends log lines to stdout by length, since a view need not be null-terminated, and forwards
 * pumping.
 */
#include "book_builder/dialog/tomesmith_host.h"

#include <cstdio>

#include "platform/message_pump/message_pump.h"

namespace bb {

void TomesmithHost::appendLogLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void TomesmithHost::pumpMessages() { zm::pumpMessages(); }

}  // namespace bb
