#pragma once
// The decoded artwork of every plug-in instance in the process: a bitmap is
// decoded and a font's bytes are copied once per resource, then shared by
// every instance and every opening of its editor. Entries are keyed by the
// embedded resource itself (its bytes' address), so two products that both
// name a file "back.png" never share it.
//
// Entries are kept while some plug-in instance lives; when the last instance
// goes (IEditorDelegate::AtLastInstanceGone) the cache lets go of everything
// (what an editor still draws stays alive with it). Hosts load and unload
// instances on any thread and open editors on their user-interface thread,
// so every operation is [any] and locks one mutex; none is ever called from
// the audio thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/Resources.h"

namespace fwk {

class ArtworkCache {
 public:
  // [any] The bitmap's pixels, decoded at the first request. Null with the
  // reason in error when the resource is not a PNG that can be decoded.
  static std::shared_ptr<const BitmapData> Bitmap(const EmbeddedResource& res, std::string& error);
  // [any] The font file's bytes.
  static std::shared_ptr<const std::vector<unsigned char>> Font(const EmbeddedResource& res);

  // [any] For tests and benchmarks: PNG decodes since the process started,
  // and the entries held now.
  static long Decodes();
  static std::size_t Entries();
};

}  // namespace fwk
