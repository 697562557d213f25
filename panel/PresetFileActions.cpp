/*
 * The right-hand panel's save and load buttons. Each asks the open editor's file dialog for a
 * path, then either writes the plug-in's first numParams parameters with WritePresetFile or reads
 * the file with ReadPresetFile. On load, each value read is handed to every control of that
 * parameter as user input. The ApplyingPresetFile guard raises the panel's flag for the whole read
 * and restores its earlier value when the read ends, even by an exception.
 */
#include "panel/PresetFileActions.h"

#include "framework/graphics/IGraphics.h"
#include "panel/PresetFile.h"

namespace {

constexpr const char* kPresetFileExtension = "fwkpreset";

// Returns the chosen path, empty when cancelled or no editor is open.
std::string AskForFile(ProductPanel& panel, EFileAction action) {
  IGraphics* g = panel.Core().GetUI();
  if (!g) return std::string();
  WDL_String file;
  WDL_String folder;
  g->PromptForFile(file, folder, action, kPresetFileExtension);
  return file.Get();
}

// While the file's values go in, each mixer side keeps its own value.
class ApplyingPresetFile {
 public:
  explicit ApplyingPresetFile(ProductPanel& panel) : mPanel(panel), mWas(panel.mApplyingPresetFile) {
    panel.mApplyingPresetFile = true;
  }
  ~ApplyingPresetFile() { mPanel.mApplyingPresetFile = mWas; }
  ApplyingPresetFile(const ApplyingPresetFile&) = delete;
  ApplyingPresetFile& operator=(const ApplyingPresetFile&) = delete;

 private:
  ProductPanel& mPanel;
  bool mWas;
};

}  // namespace

void SavePresetFile(ProductPanel& panel) {
  const std::string path = AskForFile(panel, kFileSave);
  if (path.empty()) return;
  WritePresetFile(panel.Core(), panel.Def().numParams, path);
}

void LoadPresetFile(ProductPanel& panel) {
  const std::string path = AskForFile(panel, kFileOpen);
  // The load lambda needs the graphics context, so it is fetched again and the load stops when
  // there is none.
  IGraphics* g = panel.Core().GetUI();
  if (path.empty() || !g) return;
  // The guard lives to the end of the function, so the flag stays raised until every value has
  // gone in.
  const ApplyingPresetFile applying(panel);
  ReadPresetFile(path, panel.Core(), panel.Def().numParams,
                 [g](int paramIdx, double value) { g->ForControlWithParam(paramIdx, ApplyLoadedValue{value}); });
}
