/*
 * Pairs each plug-in file named in the generated list with the expectation row of the same name
 * and returns the generated paths of fwkhost and of the Ardour scripts folder.
 */
#include "tests/integration/support/BuiltProducts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "BuiltPluginFiles.h"  // generated: FWK_BUILT_PLUGIN_FILES, FWK_FWKHOST, FWK_ARDOUR_SCRIPTS

std::vector<BuiltProduct> BuiltProducts() {
  struct File {
    const char* name;
    const char* path;
  };
  // The generated macro expands to the {name, path} initialisers of this array.
  static const File kFiles[] = {FWK_BUILT_PLUGIN_FILES};
  std::vector<BuiltProduct> out;
  for (const File& f : kFiles) {
    bool known = false;
    for (const ProductExpectation& e : kProductExpectations) {
      if (std::strcmp(e.name, f.name) != 0) continue;
      out.push_back(BuiltProduct{e, f.path});
      known = true;
    }
    // A built file without a row throws std::logic_error; a name matching several rows yields one
    // product per row.
    if (!known) throw std::logic_error(std::string("no expectations for the built product ") + f.name);
  }
  return out;
}

std::string FwkHostPath() { return FWK_FWKHOST; }

std::string ArdourScriptsDir() { return FWK_ARDOUR_SCRIPTS; }
