/*
 * Looks up embedded bytes by linear scan, the first match winning.
 */
#include "resources/embedded_resources.h"

namespace zm {

std::span<const unsigned char> findResource(ResourceKind kind, int id) {
  for (const EmbeddedResource& r : embeddedResources()) {
    if (r.kind == kind && r.id == id) {
      // The span copies nothing; `end` lies one past the last byte.
      return std::span<const unsigned char>(r.begin, static_cast<std::size_t>(r.end - r.begin));
    }
  }
  return {};
}

}  // namespace zm
