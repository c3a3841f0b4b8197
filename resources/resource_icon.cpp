#include "resources/resource_icon.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "resources/embedded_resources.h"

namespace zm {

wxIcon resourceIcon(int id) {
  const auto png = findResource(ResourceKind::Icon, id);
  if (png.empty()) return wxIcon();
  // A program that reads no other picture (Tomesmith) has not added the
  // reader for PNG.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  wxIcon icon;
  if (image.IsOk()) icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

}  // namespace zm
