/*
 * Holds the installed hooks; log lines without a listener are dropped.
 */
#include "book_builder/build_hooks.h"

namespace bb {

BuildHooks buildHooks;

void logLine(std::string_view text) {
  if (buildHooks.log) buildHooks.log(text);
}

}  // namespace bb
