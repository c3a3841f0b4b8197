#include "resources/resource_icon.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "resources/embedded_resources.h"

namespace zm {

wxIcon resourceIcon(int id) {
  const auto png = findResource(ResourceKind::Icon, id);
  if (png.empty()) return wxIcon();
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  wxIcon icon;
  if (image.IsOk()) icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

}  // namespace zm
