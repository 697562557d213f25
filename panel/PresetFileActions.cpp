#include "panel/PresetFileActions.h"

#include "framework/graphics/IGraphics.h"
#include "panel/PresetFile.h"

namespace {

constexpr const char* kPresetFileExtension = "fwkpreset";

// Returns the chosen path, empty when cancelled or no editor is open.
std::string AskForFile(ProductCore& core, EFileAction action) {
  IGraphics* g = core.Plug().GetUI();
  if (!g) return std::string();
  WDL_String file;
  WDL_String folder;
  g->PromptForFile(file, folder, action, kPresetFileExtension);
  return file.Get();
}

// While the file's values go in, each mixer side keeps its own value.
class ApplyingPresetFile {
 public:
  explicit ApplyingPresetFile(ProductCore& core) : mCore(core), mWas(core.mApplyingPresetFile) {
    core.mApplyingPresetFile = true;
  }
  ~ApplyingPresetFile() { mCore.mApplyingPresetFile = mWas; }
  ApplyingPresetFile(const ApplyingPresetFile&) = delete;
  ApplyingPresetFile& operator=(const ApplyingPresetFile&) = delete;

 private:
  ProductCore& mCore;
  bool mWas;
};

}  // namespace

void SavePresetFile(ProductCore& core) {
  const std::string path = AskForFile(core, kFileSave);
  if (path.empty()) return;
  WritePresetFile(core.Plug(), core.Def().numParams, path);
}

void LoadPresetFile(ProductCore& core) {
  const std::string path = AskForFile(core, kFileOpen);
  IGraphics* g = core.Plug().GetUI();
  if (path.empty() || !g) return;
  const ApplyingPresetFile applying(core);
  ReadPresetFile(path, core.Plug(), core.Def().numParams,
                 [g](int paramIdx, double value) { g->ForControlWithParam(paramIdx, ApplyLoadedValue{value}); });
}
