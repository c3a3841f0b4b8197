// The pictures and sounds built into the program, found by kind and number.
#pragma once

#include <span>

namespace zm {

enum class ResourceKind { Png, Bitmap, Icon, Sound };

struct EmbeddedResource {
  ResourceKind kind;
  int id;
  const unsigned char* begin;
  const unsigned char* end;
};

std::span<const EmbeddedResource> embeddedResources();

// The bytes of the resource; empty when the program has none of that number.
std::span<const unsigned char> findResource(ResourceKind kind, int id);

}  // namespace zm
